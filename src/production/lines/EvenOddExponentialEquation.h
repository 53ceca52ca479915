// EvenOddExponentialEquation: an exponential of the level whose factor differs on even and odd levels.
#pragma once
#include <memory>
#include <vector>

#include "primitives/holders/ConfigHolder.h"

namespace bw {

// Authored only: factor × base^level, the level truncated, the factor chosen by the level's parity.
class EvenOddExponentialEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& f) override {
    f("_evenBaseMultiplier", _evenBaseMultiplier);
    f("_oddBaseMultiplier", _oddBaseMultiplier);
    f("_baseValue", _baseValue);
  }
  double _evenBaseMultiplier = 0;
  double _oddBaseMultiplier = 0;
  double _baseValue = 0;
};

}  // namespace bw

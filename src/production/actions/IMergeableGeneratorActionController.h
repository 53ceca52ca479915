// The contract of actions bound to one production line at run time, so that a manager can bind its mechanic to
// the line it serves.
#pragma once
#include <vector>

#include "primitives/holders/Blocks.h"

namespace bw {

class MergeableGeneratorController;

class IMergeableGeneratorActionController : public IActionController {
 public:
  virtual MergeableGeneratorController* Generator() const = 0;
  virtual void SetGenerator(MergeableGeneratorController* line) = 0;
  // What Execute would apply for these arguments, without applying it.
  virtual double GetImprovement(const std::vector<double>& args) const = 0;
};

}  // namespace bw

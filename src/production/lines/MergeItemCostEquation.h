// MergeItemCostEquation: the price of a line's next item, easing through power-of-two bands of the bought value and
// raised by a wall factor once the board is worth enough.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "primitives/equations/EasingCurves.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

// Authored only: vars[0] is the value of the next purchase, vars[1] the value of the items on the board.
class MergeItemCostEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  double CalcWallMultiplier(double itemsBougthValue) const;
  // A balancing line: the price as a plain number, then with suffixes in brackets.
  std::string EditorCalc(double nextLevelValue, double currentValueBougth) const;
  void Describe(Fields& f) override {
    f("_baseLevelCostEquation", _baseLevelCostEquation);
    f("_itemCostEasingCurve", _itemCostEasingCurve);
    f("_wallPowerLevelGap", _wallPowerLevelGap);
    f("_wallPowerMultiplier", _wallPowerMultiplier);
    f("_firstWallLevel", _firstWallLevel);
  }
  std::unique_ptr<IEquation> _baseLevelCostEquation;
  EasingCurves::Curve _itemCostEasingCurve = EasingCurves::Curve::QuadEaseIn;
  int32_t _wallPowerLevelGap = 1;
  float _wallPowerMultiplier = 2;
  int32_t _firstWallLevel = 0;
};

}  // namespace bw

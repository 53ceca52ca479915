// The band of a value is floor(log2) taken in single precision, so exact powers of two give their exponent.
#include "production/lines/MergeItemCostEquation.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "framework/format/BigNumbersHelper.h"

namespace bw {
namespace {

// Prices the next item by easing between the base level costs of two neighbouring levels, then
// multiplies by a wall factor taken from the value on the board. Calc picks the band from the next
// purchase, while CalcWallMultiplier picks its own from the board, so the two can differ.
// EditorCalc runs the same Calc and formats the result.
int Band(double value) { return static_cast<int>(std::floor(static_cast<float>(std::log2(value)))); }

}  // namespace

double MergeItemCostEquation::Calc(const std::vector<double>& vars) const {
  const double next = vars.at(0), boardValue = vars.at(1);
  if (!_baseLevelCostEquation) throw std::runtime_error("no base level cost equation");
  const int band = Band(next);
  const double first = std::pow(2.0, band);
  const double start = _baseLevelCostEquation->Calc({band + 1.0});
  const double end = _baseLevelCostEquation->Calc({band + 2.0});
  // A next value of 5 lies in band 2, so it eases from the cost of level 3 towards that of level
  // 4, at position 1 of 5.
  const double eased = EasingCurves::Evaluate(_itemCostEasingCurve, next - first, start, end - start, first + 1);
  return eased * CalcWallMultiplier(boardValue);
}

double MergeItemCostEquation::CalcWallMultiplier(double itemsBougthValue) const {
  if (itemsBougthValue < 2) return 1;
  const int band = Band(itemsBougthValue);
  if (band + 1 < _firstWallLevel) return 1;
  int steps = band + 1 - _firstWallLevel;
  if (_wallPowerLevelGap != 1) {
    if (_wallPowerLevelGap == 0) throw std::runtime_error("a wall power level gap of 0");
    // With a first wall at level 5 and a gap of 3, levels 5 to 7 give one step and level 8 gives
    // two.
    steps = steps / _wallPowerLevelGap + 1;
  }
  return std::pow(static_cast<double>(_wallPowerMultiplier), steps);
}

std::string MergeItemCostEquation::EditorCalc(double nextLevelValue, double currentValueBougth) const {
  const double price = Calc({nextLevelValue, currentValueBougth});
  return fmt::format("{} [{}]", price, BigNumbersHelper::FormatWithSuffix(price, false));
}

BW_REGISTER_TYPE(IEquation, MergeItemCostEquation, "MergeItemCostEquation");

}  // namespace bw

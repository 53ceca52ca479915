// Calc of every equation, exactly: truncations, single-precision steps, floors and map walks.
#include "primitives/equations/Equations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace bw {
namespace {

// Double-to-integer conversions saturate (NaN gives 0).
template <class I>
I Truncate(double v) {
  // NaN fails both comparisons below and would reach the cast, where its conversion is undefined,
  // so it goes first.
  if (std::isnan(v)) return 0;
  // For an unsigned type the minimum is 0, so -3.2 becomes 0; 5.9 is in range and becomes 5.
  if (v <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (v >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(v);
}

// Stable, so entries with equal keys keep their order of addition, and WalkEquations then settles
// on the one added last.
template <class K>
void SortByKey(std::vector<EquationEntry<K, std::unique_ptr<IEquation>>>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
}

// Needs ascending keys, since it stops at the first one above the level. With keys 1, 10 and 20,
// level 15 uses the equation at 10.
template <class K>
double WalkEquations(const std::vector<EquationEntry<K, std::unique_ptr<IEquation>>>& entries, K level,
                     const std::vector<double>& vars) {
  const IEquation* found = nullptr;
  for (auto& entry : entries) {
    if (entry.key > level) break;
    found = entry.value.get();
  }
  // Gives 0 when the level is below the first key, and also when the chosen entry holds no
  // equation.
  return found ? found->Calc(vars) : 0;
}

}  // namespace

// With base 10, multiplier 1.5 and first level 1, level 4 gives 3 × 1.5 = 4.5, floored to 4, so
// 14; with _ignoreFloor it is 14.5.
double LinearEquation::Calc(const std::vector<double>& vars) const {
  const uint32_t level = Truncate<uint32_t>(vars.at(0));
  // Subtracting in 64 bits lets a level below _firstLevel give a negative difference instead of
  // wrapping round.
  const float difference = static_cast<float>(static_cast<int64_t>(level) - static_cast<int64_t>(_firstLevel));
  double product = static_cast<float>(_levelMultiplier * difference);
  if (!_ignoreFloor) product = std::floor(product);
  return product + _baseValue;
}
// With cost 100, factor 1.5 and starting level 1, level 3 gives 100 × 1.5² = 225.
double ExponentialEquation::Calc(const std::vector<double>& vars) const {
  const uint32_t exponent = Truncate<uint32_t>(vars.at(0)) - _startingLevel;
  return _startingCost * std::pow(static_cast<double>(_factorMultCost), static_cast<double>(exponent));
}
double PolynomialEquation::Calc(const std::vector<double>& vars) const {
  // Single precision on purpose of the result: the product is rounded to float before pow widens
  // it. Starting cost 2, base 3, exponent 2 and level 4 give 2 × 12² = 288.
  const float base = _baseValue * static_cast<float>(Truncate<uint32_t>(vars.at(0)));
  return _startingCost * std::pow(static_cast<double>(base), static_cast<double>(_exponentialValue));
}
// The level is not truncated here, and vars must hold two values. With start 10, base 2,
// multiplier 0.5 and exponent 2, level 3 and highest 4 give 10 + (3 × 4)² = 154.
double ItemCostEquation::Calc(const std::vector<double>& vars) const {
  const double level = vars.at(0), highest = vars.at(1);
  return _startingValue + std::pow(level * (_baseValue + highest * _highestLevelUnlockedMultiplier),
                                   static_cast<double>(_exponentialValue));
}
double ListEquation::Calc(const std::vector<double>& vars) const {
  int64_t index = static_cast<int64_t>(Truncate<int32_t>(vars.at(0))) - _firstIndex;
  // Levels past the end repeat the last value. An empty list yields -1 here, so it ends in the
  // throw below, like a level under _firstIndex.
  if (index >= static_cast<int64_t>(_list.size())) index = static_cast<int64_t>(_list.size()) - 1;
  if (index < 0) throw std::out_of_range("level below the list's first index");
  return _list.at(static_cast<size_t>(index));
}
// With multiplier 2 and increment 0.5, the values 10, 10, 10 become 20, 25, 30. The factor follows
// the position in the list, not _firstIndex.
void ListEquation::EditorMultiplyAllValues(double multiplier, double increment, bool round) {
  for (size_t i = 0; i < _list.size(); ++i) {
    _list[i] = (multiplier + static_cast<double>(i) * increment) * _list[i];
    if (round) _list[i] = std::nearbyint(_list[i]);  // the default rounding mode: halves to even
  }
}
// Truncation goes toward zero, so level -0.5 already matches key 0; DoubleMultipleEquation
// compares the raw level and does not match it.
double MultipleEquation::Calc(const std::vector<double>& vars) const {
  return WalkEquations(_levelEquations, Truncate<int32_t>(vars.at(0)), vars);
}
void MultipleEquation::Describe(Fields& fields) {
  BlockFields f(fields);
  f("_levelEquations", _levelEquations);
  if (auto* config = f.Config()) EntriesConfig(*config, _levelEquations);
  // Sorted last, because both ways of reading above may leave the entries in authored order, and
  // Calc depends on ascending keys.
  if (fields.Reading()) SortByKey(_levelEquations);
}
void MultipleEquation::Add(int32_t key, std::unique_ptr<IEquation> equation) {
  auto& entry = _levelEquations.emplace_back();
  entry.key = key;
  entry.value = std::move(equation);
  SortByKey(_levelEquations);
}
double DoubleMultipleEquation::Calc(const std::vector<double>& vars) const {
  return WalkEquations(_levelEquations, vars.at(0), vars);
}
void DoubleMultipleEquation::Describe(Fields& fields) {
  BlockFields f(fields);
  f("_levelEquations", _levelEquations);
  if (auto* config = f.Config()) EntriesConfig(*config, _levelEquations);
  if (fields.Reading()) SortByKey(_levelEquations);
}
void DoubleMultipleEquation::Add(double key, std::unique_ptr<IEquation> equation) {
  auto& entry = _levelEquations.emplace_back();
  entry.key = key;
  entry.value = std::move(equation);
  SortByKey(_levelEquations);
}
double IntFloatDictionaryEquation::Calc(const std::vector<double>& vars) const {
  const int32_t level = Truncate<int32_t>(vars.at(0));
  if (!_useLastValueFound) {
    // If a key is repeated, the first entry wins here, whereas the walk below takes a later one.
    for (auto& entry : _intFloatDictionary)
      if (entry.key == level) return entry.value;
    return 1;
  }
  double result = 0;
  for (auto& entry : _intFloatDictionary) {
    // The entries are not sorted, so their order matters: keys 5, 20, 10 at level 15 stop at 20
    // and give the value of 5. A first key above the level gives 0.
    if (entry.key > level) break;
    result = entry.value;
  }
  return result;
}
// Compares the level untruncated, so 9.5 does not reach key 10. Entries are expected in ascending
// order.
double DoubleIntDictionaryEquation::Calc(const std::vector<double>& vars) const {
  const double level = vars.at(0);
  double result = 0;
  for (auto& entry : _doubleIntDictionary) {
    if (entry.key > level) break;
    result = entry.value;
  }
  return result;
}
double ExponentialIntFloatDictionaryEquation::Calc(const std::vector<double>& vars) const {
  const double level = vars.at(0);
  // Starts at 1, which is also the result when no key is reached. Values 2, 3 and 4 at keys 1, 5
  // and 10 give 6 at level 7.
  float product = 1;
  for (auto& entry : _intFloatDictionary) {
    if (entry.key > level) break;
    product = product * entry.value;
  }
  return product;
}

double ArithmeticSummatoryEquation::Calc(const std::vector<double>& vars) const {
  const double d = vars.at(0) - _baseLevel;
  // Read even when _useWalls is off, so vars must hold two values in either case.
  const double wall = vars.at(1);
  // Base 100, first term 10, difference 2 and d = 3 give 100 + 30 + 12 = 142: the steps are 12, 14
  // and 16, so the difference already counts in the first.
  double r = _baseValue + d * _firstSummatoryTerm + _commonDifference * (d * (d + 1) * 0.5);
  // The wall equation sees the wall as its own vars[0], not the level; it must be set when
  // _useWalls is on.
  if (_useWalls) r = r * _wallEquation->Calc({wall});
  return r;
}

double FloorLogEquation::Calc(const std::vector<double>& vars) const {
  // Rounding to float before the floor matters: in double, log(1000) / log(10) can come out just
  // under 3 and would floor to 2.
  const float logarithm = static_cast<float>(std::log(vars.at(0)) / std::log(_logBase));
  return _baseValue + static_cast<double>(std::floor(logarithm));
}

// The types registered as blocks are those whose Describe goes through BlockFields; the three
// after them hand their fields to Fields directly.
BW_REGISTER_BLOCK(IEquation, SimpleValueEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, LinearEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, ExponentialEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, PolynomialEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, ItemCostEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, ListEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, MultipleEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, DoubleMultipleEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, IntFloatDictionaryEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, DoubleIntDictionaryEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IEquation, EasingEquation, BW_FRAMEWORK_NS);
BW_REGISTER_TYPE(IEquation, ExponentialIntFloatDictionaryEquation, "ExponentialIntFloatDictionaryEquation");
BW_REGISTER_TYPE(IEquation, ArithmeticSummatoryEquation, "ArithmeticSummatoryEquation");
BW_REGISTER_TYPE(IEquation, FloorLogEquation, "FloorLogEquation");

}  // namespace bw

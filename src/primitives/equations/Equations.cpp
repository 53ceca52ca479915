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
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (v >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(v);
}

// Map configs are two parallel arrays; a short one or a repeated key is an error, not a silent default.
template <class K, class V>
void CheckEntries(const std::vector<K>& keys, const std::vector<V>& values) {
  if (keys.size() != values.size()) throw std::runtime_error("keys and values differ in length");
  std::set<K> seen(keys.begin(), keys.end());
  if (seen.size() != keys.size()) throw std::runtime_error("a key is given twice");
}

template <class K>
void SortByKey(std::vector<EquationEntry<K, std::unique_ptr<IEquation>>>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
}

template <class K>
double WalkEquations(const std::vector<EquationEntry<K, std::unique_ptr<IEquation>>>& entries, K level,
                     const std::vector<double>& vars) {
  const IEquation* found = nullptr;
  for (auto& entry : entries) {
    if (entry.key > level) break;
    found = entry.value.get();
  }
  return found ? found->Calc(vars) : 0;
}

template <class Config, class K>
std::unique_ptr<IEquationConfig> MultipleConfig(
    const std::vector<EquationEntry<K, std::unique_ptr<IEquation>>>& entries) {
  auto config = std::make_unique<Config>();
  for (auto& entry : entries) {
    config->keys.push_back(entry.key);
    config->values.emplace_back(entry.value.get());
  }
  return config;
}

}  // namespace

std::unique_ptr<IEquationConfig> SimpleValueEquation::GetConfig() const {
  auto config = std::make_unique<SimpleValueEquationConfig>();
  config->value = _value;
  return config;
}

double LinearEquation::Calc(const std::vector<double>& vars) const {
  const uint32_t level = Truncate<uint32_t>(vars.at(0));
  const float difference = static_cast<float>(static_cast<int64_t>(level) - static_cast<int64_t>(_firstLevel));
  double product = static_cast<float>(_levelMultiplier * difference);
  if (!_ignoreFloor) product = std::floor(product);
  return product + _baseValue;
}
std::unique_ptr<IEquationConfig> LinearEquation::GetConfig() const {
  auto config = std::make_unique<LinearEquationConfig>();
  config->baseValue = _baseValue;
  config->levelMultiplier = _levelMultiplier;
  return config;
}
std::unique_ptr<IEquation> LinearEquationConfig::Get() const {
  auto equation = std::make_unique<LinearEquation>();
  equation->_baseValue = baseValue;
  equation->_levelMultiplier = levelMultiplier;
  return equation;
}

double ExponentialEquation::Calc(const std::vector<double>& vars) const {
  const uint32_t exponent = Truncate<uint32_t>(vars.at(0)) - _startingLevel;
  return _startingCost * std::pow(static_cast<double>(_factorMultCost), static_cast<double>(exponent));
}
std::unique_ptr<IEquationConfig> ExponentialEquation::GetConfig() const {
  auto config = std::make_unique<ExponentialEquationConfig>();
  config->startingCost = _startingCost;
  config->factorMultCost = _factorMultCost;
  return config;
}
std::unique_ptr<IEquation> ExponentialEquationConfig::Get() const {
  auto equation = std::make_unique<ExponentialEquation>();
  equation->_startingCost = startingCost;
  equation->_factorMultCost = factorMultCost;
  return equation;
}

double PolynomialEquation::Calc(const std::vector<double>& vars) const {
  const float base = _baseValue * static_cast<float>(Truncate<uint32_t>(vars.at(0)));
  return _startingCost * std::pow(static_cast<double>(base), static_cast<double>(_exponentialValue));
}
std::unique_ptr<IEquationConfig> PolynomialEquation::GetConfig() const {
  auto config = std::make_unique<PolynomialEquationConfig>();
  config->startingCost = _startingCost;
  config->baseValue = _baseValue;
  config->exponentialValue = _exponentialValue;
  return config;
}
std::unique_ptr<IEquation> PolynomialEquationConfig::Get() const {
  auto equation = std::make_unique<PolynomialEquation>();
  equation->_startingCost = startingCost;
  equation->_baseValue = baseValue;
  equation->_exponentialValue = exponentialValue;
  return equation;
}

double ItemCostEquation::Calc(const std::vector<double>& vars) const {
  const double level = vars.at(0), highest = vars.at(1);
  return _startingValue + std::pow(level * (_baseValue + highest * _highestLevelUnlockedMultiplier),
                                   static_cast<double>(_exponentialValue));
}
std::unique_ptr<IEquationConfig> ItemCostEquation::GetConfig() const {
  auto config = std::make_unique<ItemCostEquationConfig>();
  config->startingValue = _startingValue;
  config->baseValue = _baseValue;
  config->highestLevelUnlockedMultiplier = _highestLevelUnlockedMultiplier;
  config->exponentialValue = _exponentialValue;
  return config;
}
std::unique_ptr<IEquation> ItemCostEquationConfig::Get() const {
  auto equation = std::make_unique<ItemCostEquation>();
  equation->_startingValue = startingValue;
  equation->_baseValue = baseValue;
  equation->_highestLevelUnlockedMultiplier = highestLevelUnlockedMultiplier;
  equation->_exponentialValue = exponentialValue;
  return equation;
}

double ListEquation::Calc(const std::vector<double>& vars) const {
  int64_t index = static_cast<int64_t>(Truncate<int32_t>(vars.at(0))) - _firstIndex;
  if (index >= static_cast<int64_t>(_list.size())) index = static_cast<int64_t>(_list.size()) - 1;
  if (index < 0) throw std::out_of_range("level below the list's first index");
  return _list.at(static_cast<size_t>(index));
}
void ListEquation::EditorMultiplyAllValues(double multiplier, double increment, bool round) {
  for (size_t i = 0; i < _list.size(); ++i) {
    _list[i] = (multiplier + static_cast<double>(i) * increment) * _list[i];
    if (round) _list[i] = std::nearbyint(_list[i]);  // the default rounding mode: halves to even
  }
}
std::unique_ptr<IEquationConfig> ListEquation::GetConfig() const {
  auto config = std::make_unique<ListEquationConfig>();
  config->list = _list;
  return config;
}
std::unique_ptr<IEquation> ListEquationConfig::Get() const {
  auto equation = std::make_unique<ListEquation>();
  equation->_list = list;
  return equation;
}

double MultipleEquation::Calc(const std::vector<double>& vars) const {
  return WalkEquations(_levelEquations, Truncate<int32_t>(vars.at(0)), vars);
}
void MultipleEquation::Describe(Fields& f) {
  f("_levelEquations", _levelEquations);
  if (f.Reading()) SortByKey(_levelEquations);
}
void MultipleEquation::Add(int32_t key, std::unique_ptr<IEquation> equation) {
  auto& entry = _levelEquations.emplace_back();
  entry.key = key;
  entry.value = std::move(equation);
  SortByKey(_levelEquations);
}
std::unique_ptr<IEquationConfig> MultipleEquation::GetConfig() const {
  return MultipleConfig<MultipleEquationConfig>(_levelEquations);
}
std::unique_ptr<IEquation> MultipleEquationConfig::Get() const {
  CheckEntries(keys, values);
  auto equation = std::make_unique<MultipleEquation>();
  for (size_t i = 0; i < keys.size(); ++i) equation->Add(keys[i], values[i].Get());
  return equation;
}

double DoubleMultipleEquation::Calc(const std::vector<double>& vars) const {
  return WalkEquations(_levelEquations, vars.at(0), vars);
}
void DoubleMultipleEquation::Describe(Fields& f) {
  f("_levelEquations", _levelEquations);
  if (f.Reading()) SortByKey(_levelEquations);
}
void DoubleMultipleEquation::Add(double key, std::unique_ptr<IEquation> equation) {
  auto& entry = _levelEquations.emplace_back();
  entry.key = key;
  entry.value = std::move(equation);
  SortByKey(_levelEquations);
}
std::unique_ptr<IEquationConfig> DoubleMultipleEquation::GetConfig() const {
  return MultipleConfig<DoubleMultipleEquationConfig>(_levelEquations);
}
std::unique_ptr<IEquation> DoubleMultipleEquationConfig::Get() const {
  CheckEntries(keys, values);
  auto equation = std::make_unique<DoubleMultipleEquation>();
  for (size_t i = 0; i < keys.size(); ++i) equation->Add(keys[i], values[i].Get());
  return equation;
}

double IntFloatDictionaryEquation::Calc(const std::vector<double>& vars) const {
  const int32_t level = Truncate<int32_t>(vars.at(0));
  if (!_useLastValueFound) {
    for (auto& entry : _intFloatDictionary)
      if (entry.key == level) return entry.value;
    return 1;
  }
  double result = 0;
  for (auto& entry : _intFloatDictionary) {
    if (entry.key > level) break;
    result = entry.value;
  }
  return result;
}
std::unique_ptr<IEquationConfig> IntFloatDictionaryEquation::GetConfig() const {
  auto config = std::make_unique<IntFloatDictionaryEquationConfig>();
  for (auto& entry : _intFloatDictionary) {
    config->keys.push_back(entry.key);
    config->values.push_back(entry.value);
  }
  return config;
}
std::unique_ptr<IEquation> IntFloatDictionaryEquationConfig::Get() const {
  CheckEntries(keys, values);
  auto equation = std::make_unique<IntFloatDictionaryEquation>();
  for (size_t i = 0; i < keys.size(); ++i) {
    auto& entry = equation->_intFloatDictionary.emplace_back();
    entry.key = keys[i];
    entry.value = values[i];
  }
  return equation;
}

double DoubleIntDictionaryEquation::Calc(const std::vector<double>& vars) const {
  const double level = vars.at(0);
  double result = 0;
  for (auto& entry : _doubleIntDictionary) {
    if (entry.key > level) break;
    result = entry.value;
  }
  return result;
}
std::unique_ptr<IEquationConfig> DoubleIntDictionaryEquation::GetConfig() const {
  auto config = std::make_unique<DoubleIntDictionaryEquationConfig>();
  for (auto& entry : _doubleIntDictionary) {
    config->keys.push_back(entry.key);
    config->values.push_back(entry.value);
  }
  return config;
}
std::unique_ptr<IEquation> DoubleIntDictionaryEquationConfig::Get() const {
  CheckEntries(keys, values);
  auto equation = std::make_unique<DoubleIntDictionaryEquation>();
  for (size_t i = 0; i < keys.size(); ++i) {
    auto& entry = equation->_doubleIntDictionary.emplace_back();
    entry.key = keys[i];
    entry.value = values[i];
  }
  return equation;
}

double ExponentialIntFloatDictionaryEquation::Calc(const std::vector<double>& vars) const {
  const double level = vars.at(0);
  float product = 1;
  for (auto& entry : _intFloatDictionary) {
    if (entry.key > level) break;
    product = product * entry.value;
  }
  return product;
}

double ArithmeticSummatoryEquation::Calc(const std::vector<double>& vars) const {
  const double d = vars.at(0) - _baseLevel;
  const double wall = vars.at(1);
  double r = _baseValue + d * _firstSummatoryTerm + _commonDifference * (d * (d + 1) * 0.5);
  if (_useWalls) r = r * _wallEquation->Calc({wall});
  return r;
}

double FloorLogEquation::Calc(const std::vector<double>& vars) const {
  const float logarithm = static_cast<float>(std::log(vars.at(0)) / std::log(_logBase));
  return _baseValue + static_cast<double>(std::floor(logarithm));
}

std::unique_ptr<IEquationConfig> EasingEquation::GetConfig() const {
  auto config = std::make_unique<EasingEquationConfig>();
  config->easingCurve = _easingCurve;
  config->from = _from;
  config->change = _change;
  config->duration = _duration;
  return config;
}
std::unique_ptr<IEquation> EasingEquationConfig::Get() const {
  auto equation = std::make_unique<EasingEquation>();
  equation->_easingCurve = easingCurve;
  equation->_from = from;
  equation->_change = change;
  equation->_duration = duration;
  return equation;
}

BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, SimpleValueEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, LinearEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, ExponentialEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, PolynomialEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, ItemCostEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, ListEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, MultipleEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, DoubleMultipleEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, IntFloatDictionaryEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, DoubleIntDictionaryEquation, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IEquation, EasingEquation, BW_FRAMEWORK_NS);
BW_REGISTER_TYPE(IEquation, ExponentialIntFloatDictionaryEquation, "ExponentialIntFloatDictionaryEquation");
BW_REGISTER_TYPE(IEquation, ArithmeticSummatoryEquation, "ArithmeticSummatoryEquation");
BW_REGISTER_TYPE(IEquation, FloorLogEquation, "FloorLogEquation");

}  // namespace bw

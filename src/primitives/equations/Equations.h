// The general-purpose equations: a number from a level (vars[0]), each with its config structure where it has one.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "primitives/equations/EasingCurves.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class SimpleValueEquation : public IEquation {
 public:
  SimpleValueEquation() = default;
  explicit SimpleValueEquation(double value) : _value(value) {}
  double Calc(const std::vector<double>&) const override { return _value; }
  void Describe(Fields& fields) override { BlockFields{fields}("_value", "value", _value); }
  double _value = 0;
};
class LinearEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_baseValue", "baseValue", _baseValue);
    f("_levelMultiplier", "levelMultiplier", _levelMultiplier);
    f("_firstLevel", _firstLevel);
    f("_ignoreFloor", _ignoreFloor);
  }
  double _baseValue = 0;
  float _levelMultiplier = 0;
  int32_t _firstLevel = 0;
  bool _ignoreFloor = false;
};
class ExponentialEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    int64_t start = _startingLevel;
    f("_startingLevel", start);
    _startingLevel = static_cast<uint32_t>(start);
    f("_startingCost", "startingCost", _startingCost);
    f("_factorMultCost", "factorMultCost", _factorMultCost);
  }
  uint32_t _startingLevel = 0;
  double _startingCost = 0;
  float _factorMultCost = 0;
};
class PolynomialEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_startingCost", "startingCost", _startingCost);
    f("_baseValue", "baseValue", _baseValue);
    f("_exponentialValue", "exponentialValue", _exponentialValue);
  }
  double _startingCost = 0;
  float _baseValue = 0;
  float _exponentialValue = 0;
};
// Reads vars[1], the highest level unlocked.
class ItemCostEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_startingValue", "startingValue", _startingValue);
    f("_baseValue", "baseValue", _baseValue);
    f("_highestLevelUnlockedMultiplier", "highestLevelUnlockedMultiplier", _highestLevelUnlockedMultiplier);
    f("_exponentialValue", "exponentialValue", _exponentialValue);
  }
  double _startingValue = 0;
  double _baseValue = 0;
  float _exponentialValue = 0;
  double _highestLevelUnlockedMultiplier = 0;
};
class ListEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  // Authoring command: scales entry i by (multiplier + i × increment), optionally rounding halves to even.
  void EditorMultiplyAllValues(double multiplier, double increment, bool round);
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_list", "list", _list);
    f("_firstIndex", _firstIndex);
  }
  std::vector<double> _list;
  int32_t _firstIndex = 0;
};
// One authored entry of a map equation: a key and what it maps to.
template <class K, class V>
struct EquationEntry : Describable {
  K key{};
  V value{};
  void Describe(Fields& f) override {
    f("key", key);
    f("value", value);
  }
};

// Config JSON carries a map equation's entries as two parallel arrays, keys and values; a short one or a repeated
// key is an error, not a silent default.
template <class K, class V>
void EntriesConfig(ConfigFields& config, std::vector<EquationEntry<K, V>>& entries) {
  std::vector<K> keys;
  for (auto& entry : entries) keys.push_back(entry.key);
  config.Field("keys", keys);
  std::vector<V> values;
  if constexpr (std::is_same_v<V, std::unique_ptr<IEquation>>) {
    if (!config.Reading()) {
      std::vector<EquationConfig> holders;
      for (auto& entry : entries) holders.emplace_back(entry.value.get());
      config.Json()("values", holders);
      return;
    }
    config.Field("values", values, ConfigRule::Required);
  } else {
    for (auto& entry : entries) values.push_back(entry.value);
    config.Field("values", values);
    if (!config.Reading()) return;
  }
  if (keys.size() != values.size()) throw std::runtime_error("keys and values differ in length");
  if (std::set<K>(keys.begin(), keys.end()).size() != keys.size()) throw std::runtime_error("a key is given twice");
  entries.clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    auto& entry = entries.emplace_back();
    entry.key = keys[i];
    entry.value = std::move(values[i]);
  }
}

// Picks the equation of the greatest key not above the level (truncated) and passes vars on unchanged.
class MultipleEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& f) override;
  void Add(int32_t key, std::unique_ptr<IEquation> equation);  // keeps ascending order
  std::vector<EquationEntry<int32_t, std::unique_ptr<IEquation>>> _levelEquations;
};
class DoubleMultipleEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& f) override;
  void Add(double key, std::unique_ptr<IEquation> equation);
  std::vector<EquationEntry<double, std::unique_ptr<IEquation>>> _levelEquations;
};
// Exact mode: the value under the level, 1 when absent. Walk mode: the last value before a key above the level.
class IntFloatDictionaryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_intFloatDictionary", _intFloatDictionary);
    f("_useLastValueFound", _useLastValueFound);
    if (auto* config = f.Config()) EntriesConfig(*config, _intFloatDictionary);
  }
  std::vector<EquationEntry<int32_t, float>> _intFloatDictionary;  // in order of addition
  bool _useLastValueFound = false;
};
class DoubleIntDictionaryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_doubleIntDictionary", _doubleIntDictionary);
    if (auto* config = f.Config()) EntriesConfig(*config, _doubleIntDictionary);
  }
  std::vector<EquationEntry<double, int32_t>> _doubleIntDictionary;
};
// Authored only: the product of the values walked up to the level, in single precision.
class ExponentialIntFloatDictionaryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& f) override { f("_intFloatDictionary", _intFloatDictionary); }
  std::vector<EquationEntry<int32_t, float>> _intFloatDictionary;
};

// Authored only: a base plus an arithmetic series of (level − base level) terms, optionally times a wall of vars[1].
class ArithmeticSummatoryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& f) override {
    f("_baseLevel", _baseLevel);
    f("_baseValue", _baseValue);
    f("_firstSummatoryTerm", _firstSummatoryTerm);
    f("_commonDifference", _commonDifference);
    f("_useWalls", _useWalls);
    f("_wallEquation", _wallEquation);
  }
  double _baseLevel = 0;
  double _baseValue = 0;
  double _firstSummatoryTerm = 0;
  double _commonDifference = 0;
  bool _useWalls = false;
  std::unique_ptr<IEquation> _wallEquation;
};

// Authored only: base + floor(log of the level to a base), in single precision.
class FloorLogEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  void Describe(Fields& f) override {
    f("_baseValue", _baseValue);
    f("_logBase", _logBase);
  }
  double _baseValue = 0;
  double _logBase = 0;
};

class EasingEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override {
    return EasingCurves::Evaluate(_easingCurve, vars.at(0), _from, _change, _duration);
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_easingCurve", "easingCurve", _easingCurve);
    f("_from", "from", _from);
    f("_change", "change", _change);
    f("_duration", "duration", _duration);
  }
  EasingCurves::Curve _easingCurve = EasingCurves::Curve::Linear;
  double _from = 0;
  double _change = 0;
  double _duration = 0;
};
}  // namespace bw

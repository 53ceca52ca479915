// The general-purpose equations: a number from a level (vars[0]), each with its config structure where it has one.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "primitives/equations/EasingCurves.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class SimpleValueEquation : public IEquation {
 public:
  SimpleValueEquation() = default;
  explicit SimpleValueEquation(double value) : _value(value) {}
  double Calc(const std::vector<double>&) const override { return _value; }
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override { f("_value", _value); }
  double _value = 0;
};
struct SimpleValueEquationConfig : IEquationConfig {
  double value = 0;
  std::unique_ptr<IEquation> Get() const override { return std::make_unique<SimpleValueEquation>(value); }
  void Describe(Fields& f) override { f("value", value); }
};

class LinearEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override {
    f("_baseValue", _baseValue);
    f("_levelMultiplier", _levelMultiplier);
    f("_firstLevel", _firstLevel);
    f("_ignoreFloor", _ignoreFloor);
  }
  double _baseValue = 0;
  float _levelMultiplier = 0;
  int32_t _firstLevel = 0;
  bool _ignoreFloor = false;
};
struct LinearEquationConfig : IEquationConfig {
  double baseValue = 0;
  float levelMultiplier = 0;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("baseValue", baseValue);
    f("levelMultiplier", levelMultiplier);
  }
};

class ExponentialEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override {
    int64_t start = _startingLevel;
    f("_startingLevel", start);
    _startingLevel = static_cast<uint32_t>(start);
    f("_startingCost", _startingCost);
    f("_factorMultCost", _factorMultCost);
  }
  uint32_t _startingLevel = 0;
  double _startingCost = 0;
  float _factorMultCost = 0;
};
struct ExponentialEquationConfig : IEquationConfig {
  double startingCost = 0;
  float factorMultCost = 0;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("startingCost", startingCost);
    f("factorMultCost", factorMultCost);
  }
};

class PolynomialEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override {
    f("_startingCost", _startingCost);
    f("_baseValue", _baseValue);
    f("_exponentialValue", _exponentialValue);
  }
  double _startingCost = 0;
  float _baseValue = 0;
  float _exponentialValue = 0;
};
struct PolynomialEquationConfig : IEquationConfig {
  double startingCost = 0;
  float baseValue = 0;
  float exponentialValue = 0;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("startingCost", startingCost);
    f("baseValue", baseValue);
    f("exponentialValue", exponentialValue);
  }
};

// Reads vars[1], the highest level unlocked.
class ItemCostEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override {
    f("_startingValue", _startingValue);
    f("_baseValue", _baseValue);
    f("_exponentialValue", _exponentialValue);
    f("_highestLevelUnlockedMultiplier", _highestLevelUnlockedMultiplier);
  }
  double _startingValue = 0;
  double _baseValue = 0;
  float _exponentialValue = 0;
  double _highestLevelUnlockedMultiplier = 0;
};
struct ItemCostEquationConfig : IEquationConfig {
  double startingValue = 0;
  double baseValue = 0;
  double highestLevelUnlockedMultiplier = 0;
  float exponentialValue = 0;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("startingValue", startingValue);
    f("baseValue", baseValue);
    f("highestLevelUnlockedMultiplier", highestLevelUnlockedMultiplier);
    f("exponentialValue", exponentialValue);
  }
};

class ListEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  // Authoring command: scales entry i by (multiplier + i × increment), optionally rounding halves to even.
  void EditorMultiplyAllValues(double multiplier, double increment, bool round);
  void Describe(Fields& f) override {
    f("_list", _list);
    f("_firstIndex", _firstIndex);
  }
  std::vector<double> _list;
  int32_t _firstIndex = 0;
};
struct ListEquationConfig : IEquationConfig {
  std::vector<double> list;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override { f("list", list); }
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

// Picks the equation of the greatest key not above the level (truncated) and passes vars on unchanged.
class MultipleEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override;
  void Add(int32_t key, std::unique_ptr<IEquation> equation);  // keeps ascending order
  std::vector<EquationEntry<int32_t, std::unique_ptr<IEquation>>> _levelEquations;
};
struct MultipleEquationConfig : IEquationConfig {
  std::vector<int32_t> keys;
  std::vector<EquationConfig> values;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("keys", keys);
    f("values", values);
  }
};

class DoubleMultipleEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override;
  void Add(double key, std::unique_ptr<IEquation> equation);
  std::vector<EquationEntry<double, std::unique_ptr<IEquation>>> _levelEquations;
};
struct DoubleMultipleEquationConfig : IEquationConfig {
  std::vector<double> keys;
  std::vector<EquationConfig> values;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("keys", keys);
    f("values", values);
  }
};

// Exact mode: the value under the level, 1 when absent. Walk mode: the last value before a key above the level.
class IntFloatDictionaryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override {
    f("_intFloatDictionary", _intFloatDictionary);
    f("_useLastValueFound", _useLastValueFound);
  }
  std::vector<EquationEntry<int32_t, float>> _intFloatDictionary;  // in order of addition
  bool _useLastValueFound = false;
};
struct IntFloatDictionaryEquationConfig : IEquationConfig {
  std::vector<int32_t> keys;
  std::vector<float> values;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("keys", keys);
    f("values", values);
  }
};

class DoubleIntDictionaryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override { f("_doubleIntDictionary", _doubleIntDictionary); }
  std::vector<EquationEntry<double, int32_t>> _doubleIntDictionary;
};
struct DoubleIntDictionaryEquationConfig : IEquationConfig {
  std::vector<double> keys;
  std::vector<int32_t> values;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    f("keys", keys);
    f("values", values);
  }
};

// Authored only: the product of the values walked up to the level, in single precision.
class ExponentialIntFloatDictionaryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override { throw NotImplemented("no config structure"); }
  void Describe(Fields& f) override { f("_intFloatDictionary", _intFloatDictionary); }
  std::vector<EquationEntry<int32_t, float>> _intFloatDictionary;
};

// Authored only: a base plus an arithmetic series of (level − base level) terms, optionally times a wall of vars[1].
class ArithmeticSummatoryEquation : public IEquation {
 public:
  double Calc(const std::vector<double>& vars) const override;
  std::unique_ptr<IEquationConfig> GetConfig() const override { throw NotImplemented("no config structure"); }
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
  std::unique_ptr<IEquationConfig> GetConfig() const override { throw NotImplemented("no config structure"); }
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
  std::unique_ptr<IEquationConfig> GetConfig() const override;
  void Describe(Fields& f) override {
    f("_easingCurve", _easingCurve);
    f("_from", _from);
    f("_change", _change);
    f("_duration", _duration);
  }
  EasingCurves::Curve _easingCurve = EasingCurves::Curve::Linear;
  double _from = 0;
  double _change = 0;
  double _duration = 0;
};
struct EasingEquationConfig : IEquationConfig {
  EasingCurves::Curve easingCurve = EasingCurves::Curve::Linear;
  double from = 0;
  double change = 0;
  double duration = 0;
  std::unique_ptr<IEquation> Get() const override;
  void Describe(Fields& f) override {
    int curve = static_cast<int>(easingCurve);
    f.Value("easingCurve", curve);  // remote documents carry the enumeration as its number
    easingCurve = static_cast<EasingCurves::Curve>(curve);
    f("from", from);
    f("change", change);
    f("duration", duration);
  }
};

}  // namespace bw

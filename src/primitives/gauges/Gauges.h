// Values held between a minimum and a maximum: GaugeInt changes in place, GaugeDouble returns a new gauge.
#pragma once
#include <algorithm>

namespace bw {

// Keeps a number between two bounds, in an int form that mutates itself and a double form whose
// changes yield a copy. Constructors clamp the starting value, or start at the minimum when none
// is given. Later changes clamp too unless ignoreBounds is set, so the current value can lie
// outside the range. Both rely on std::clamp, which needs the minimum not to exceed the maximum.
struct GaugeInt {
  GaugeInt(int min, int max, int current) : _minValue(min), _maxValue(max), _currentValue(Clamp(current)) {}
  GaugeInt(int min, int max) : GaugeInt(min, max, min) {}
  int MinValue() const { return _minValue; }
  int MaxValue() const { return _maxValue; }
  int CurrentValue() const { return _currentValue; }
  bool IsMaxValue() const { return _currentValue == _maxValue; }
  bool IsMinValue() const { return _currentValue == _minValue; }
  // A value stored past a bound stays there until the next bounded change: at 15 in a 0 to 10
  // gauge, subtracting 2 gives 13, which is clamped to 10.
  int SetCurrentValue(int value, bool ignoreBounds) { return _currentValue = ignoreBounds ? value : Clamp(value); }
  // The sum is formed before clamping, so it must itself fit in an int.
  int AddValue(int amount, bool ignoreBounds) { return SetCurrentValue(_currentValue + amount, ignoreBounds); }
  int SubstractValue(int amount, bool ignoreBounds) { return SetCurrentValue(_currentValue - amount, ignoreBounds); }
  int SetCurrentValueToMax() { return _currentValue = _maxValue; }
  int SetCurrentValueToMin() { return _currentValue = _minValue; }
  bool IsValueLowerThanMin(int value) const { return value < _minValue; }
  bool IsValueHigherThanMax(int value) const { return value > _maxValue; }

 private:
  int Clamp(int v) const { return std::clamp(v, _minValue, _maxValue); }
  // The constructor initialises in this declaration order, and Clamp reads both bounds, so
  // _currentValue has to come last.
  int _minValue, _maxValue, _currentValue;
};

struct GaugeDouble {
  GaugeDouble(double min, double max, double current) : _minValue(min), _maxValue(max), _currentValue(current) {
    _currentValue = GetClampedValue(current, false);
  }
  GaugeDouble(double min, double max) : GaugeDouble(min, max, min) {}
  double MinValue() const { return _minValue; }
  double MaxValue() const { return _maxValue; }
  double CurrentValue() const { return _currentValue; }
  // An exact comparison: a value pushed beyond the maximum does not count as being at it.
  bool IsMaxValue() const { return _currentValue == _maxValue; }
  bool IsMinValue() const { return _currentValue == _minValue; }
  double GetClampedValue(double value, bool ignoreBounds) const {
    return ignoreBounds ? value : std::clamp(value, _minValue, _maxValue);
  }
  // This gauge stays as it was, so a caller that drops the result loses the change.
  GaugeDouble AddValue(double amount, bool ignoreBounds) const {
    return With(GetClampedValue(_currentValue + amount, ignoreBounds));
  }
  GaugeDouble SubtractValue(double amount, bool ignoreBounds) const {
    return With(GetClampedValue(_currentValue - amount, ignoreBounds));
  }
  GaugeDouble SetCurrentValueToMax() const { return With(_maxValue); }
  GaugeDouble SetCurrentValueToMin() const { return With(_minValue); }
  bool IsValueLowerThanMin(double value) const { return _minValue > value; }
  bool IsValueHigherThanMax(double value) const { return _maxValue < value; }

 private:
  GaugeDouble With(double current) const {
    GaugeDouble g = *this;
    g._currentValue = current;  // may lie outside the bounds when they were ignored
    return g;
  }
  double _minValue, _maxValue, _currentValue;
};

}  // namespace bw

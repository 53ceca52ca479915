// Curve: a keyed curve (time, value and tangents per key, or straight segments) evaluated at any time;
// content writes it as  {linear: false, keys: [{time: 0, value: 0, in: 0, out: 2}, ...]}.
#pragma once
#include <vector>

#include "engine/core/Fields.h"

namespace bw {

struct CurveKey : Describable {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it
  CurveKey() = default;
  CurveKey(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  void Describe(Fields& fields) override {
    fields("time", time);
    fields("value", value);
    fields("in", inTangent);
    fields("out", outTangent);
  }
};

class Curve : public Describable {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys, bool linear = false);
  // Straight segments through the points (time, value).
  static Curve Linear(std::vector<CurveKey> keys) { return Curve(std::move(keys), true); }
  // From (0, 0) to (1, 1) with flat ends: an ease in and out.
  static Curve EaseInOut();

  void Describe(Fields& fields) override;
  // The value at time t; before the first key and after the last it holds their values. Empty reads 0.
  float Evaluate(float t) const;
  const std::vector<CurveKey>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }
  bool IsLinear() const { return _linear; }
  float Duration() const { return _keys.empty() ? 0 : _keys.back().time - _keys.front().time; }

 private:
  void Sort();
  std::vector<CurveKey> _keys;
  bool _linear = false;
};

}  // namespace bw

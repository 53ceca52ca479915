// Curve evaluation: cubic Hermite segments between keys, or straight ones.
#include "engine/tween/Curve.h"

#include <algorithm>

namespace bw {

// Maps a time to a value by finding the two keys around it and blending them. The search needs the
// keys ordered by time, so the constructor and a read through Describe both sort them.
Curve::Curve(std::vector<CurveKey> keys, bool linear) : _keys(std::move(keys)), _linear(linear) { Sort(); }

Curve Curve::EaseInOut() { return Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

void Curve::Describe(Fields& fields) {
  fields("linear", _linear);
  fields("keys", _keys);
  if (fields.Reading()) {
    for (size_t i = 1; i < _keys.size(); ++i)
      if (_keys[i].time < _keys[i - 1].time) fields.Invalid("keys", "key times must not decrease");
    Sort();
  }
}

void Curve::Sort() {
  std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
  if (_keys.empty()) return 0;
  if (t <= _keys.front().time) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // The first key later than t. Both ends were handled above, so it exists and has a key before
  // it; where two keys share a time, t at that time starts from the later one.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  if (_linear) return a.value + (b.value - a.value) * s;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace bw

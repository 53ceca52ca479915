// Gradient lookups and the five colour modes.
#include "engine/render/ParticleColor.h"

#include <algorithm>

namespace bw {

// Works out colours from key lists and random picks. Colour and alpha are looked up separately
// through one template and joined at the end, and ParticleColor's mode decides whether time,
// random, both or neither matters. Keys need to be in time order, because the lookup stops at the
// first one that is not before the given time.
Gradient Gradient::Between(Color from, Color to) {
  Gradient g;
  g.colorKeys.resize(2);
  g.colorKeys[0].color = from;
  g.colorKeys[1].color = to;
  g.colorKeys[1].time = 1;
  g.alphaKeys.resize(2);
  g.alphaKeys[0].alpha = from.a;
  g.alphaKeys[1].alpha = to.a;
  g.alphaKeys[1].time = 1;
  return g;
}

namespace {
// Keys are taken in the order authored; before the first and after the last the end key holds.
template <class Key, class Get>
auto Lookup(const std::vector<Key>& keys, float time, Get get, decltype(get(keys[0])) none) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    // With keys at 0, 0.5 and 1, time 0.6 stops at the third and gives t = 0.2. Two keys at the
    // same time make a step: the first holds at that time, the second just after it.
    if (time > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    const float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
    auto a = get(keys[i - 1]), b = get(keys[i]);
    if constexpr (std::is_same_v<decltype(a), float>) {
      return a + (b - a) * t;
    } else {
      return Color::Lerp(a, b, t);
    }
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  const Color rgb = Lookup(
      colorKeys, time, [](const GradientColorKey& k) { return k.color; }, Color{});
  const float alpha = Lookup(
      alphaKeys, time, [](const GradientAlphaKey& k) { return k.alpha; }, 1.f);
  // The alpha stored in colour keys is ignored; the alpha keys alone decide it.
  return rgb.WithAlpha(alpha);
}

Color ParticleColor::Evaluate(float time, float random) const {
  // Only time is clamped, so callers may pass a time outside 0 to 1, as the colour by speed does.
  time = std::clamp(time, 0.f, 1.f);
  switch (mode) {
    case ParticleColorMode::Color:
      return color;
    case ParticleColorMode::Gradient:
      return gradient.Evaluate(time);
    case ParticleColorMode::TwoColors:
      return Color::Lerp(colorMin, color, random);
    case ParticleColorMode::TwoGradients:
      return Color::Lerp(gradientMin.Evaluate(time), gradient.Evaluate(time), random);
    case ParticleColorMode::RandomColor:
      return gradient.Evaluate(random);
  }
  return color;
}

}  // namespace bw

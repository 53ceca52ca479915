// Colour as four floats in [0, 1], written in content as "#rrggbb" or "#rrggbbaa".
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// A plain value type, opaque white by default, whose arithmetic returns new colours without
// clamping, so channels may leave [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static std::optional<Color> Parse(std::string_view text);
  // Malformed text yields opaque white, so callers needing to detect errors use Parse.
  static Color Hex(std::string_view text) { return Parse(text).value_or(Color{}); }
  std::string ToHex() const;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
  // t may extrapolate: from 0.2 to 0.6, t = 2 gives 1.0.
  static Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace bw

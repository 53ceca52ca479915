// ParticleColor: the colour an emitter gives its particles, in one of five modes: one colour, a gradient, a
// random pick between two colours or between two gradients, or a random point on a gradient.
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace bw {

struct GradientColorKey : Describable {
  Color color;
  float time = 0;
  void Describe(Fields& fields) override {
    fields("color", color);
    fields("time", time);
  }
};

struct GradientAlphaKey : Describable {
  float alpha = 1;
  float time = 0;
  void Describe(Fields& fields) override {
    fields("alpha", alpha);
    fields("time", time);
  }
};

// Colour keys and alpha keys apart, each by time from 0 to 1; no keys at all is opaque white.
struct Gradient : Describable {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  void Describe(Fields& fields) override {
    fields("colorKeys", colorKeys);
    fields("alphaKeys", alphaKeys);
  }
  // From one colour to another, alpha included.
  static Gradient Between(Color from, Color to);
  Color Evaluate(float time) const;
};

enum class ParticleColorMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };
BW_ENUM_NAMES(ParticleColorMode, "Color", "Gradient", "TwoColors", "TwoGradients", "RandomColor");

struct ParticleColor : Describable {
  ParticleColorMode mode = ParticleColorMode::Color;
  Color color;           // Color, and the maximum of TwoColors
  Color colorMin;        // the minimum of TwoColors
  Gradient gradient;     // Gradient and RandomColor, and the maximum of TwoGradients
  Gradient gradientMin;  // the minimum of TwoGradients
  void Describe(Fields& fields) override {
    fields("mode", mode);
    fields("color", color);
    fields("colorMin", colorMin);
    fields("gradient", gradient);
    fields("gradientMin", gradientMin);
  }
  static ParticleColor Constant(Color color) {
    ParticleColor value;
    value.color = color;
    return value;
  }
  static ParticleColor Between(Color min, Color max) {
    ParticleColor value;
    value.mode = ParticleColorMode::TwoColors;
    value.colorMin = min;
    value.color = max;
    return value;
  }
  static ParticleColor Along(Gradient gradient) {
    ParticleColor value;
    value.mode = ParticleColorMode::Gradient;
    value.gradient = std::move(gradient);
    return value;
  }
  // time walks the gradients; random (0..1, fixed for each particle) picks between the two values.
  Color Evaluate(float time, float random) const;
};

}  // namespace bw

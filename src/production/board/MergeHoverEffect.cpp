// The glow's capture of its emitters' colours and their fading.
#include "production/board/MergeHoverEffect.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace bw {

// Fades a group of particle emitters together by scaling the alphas of their colours. Start
// records three colour settings of each emitter, and SetAlpha then writes them back with scaled
// alphas through SetGradientAlpha. The recorded lists run parallel to the emitter list, so
// SetAlpha reaches only emitters that were there at the start.
BW_COMPONENT(MergeHoverEffect, "MergeHoverEffect");

void MergeHoverEffect::Start() {
  _startColors.clear();
  _colorsBySpeed.clear();
  _colorsOverLifetime.clear();
  for (auto& ref : _particleSystems) {
    ParticleSystem* particles = ref.Get();
    // An unset emitter still gets an empty entry, which keeps the index of every later one the
    // same in all the lists.
    _startColors.push_back(particles ? particles->StartColor() : ParticleColor{});
    _colorsBySpeed.push_back(particles ? particles->ColorBySpeed() : ParticleColor{});
    _colorsOverLifetime.push_back(particles ? particles->ColorOverLifetime() : ParticleColor{});
    if (particles) particles->Play();
  }
  // Begins unseen: this stops the emitters played just above and takes their alphas to zero.
  SetAlpha(0);
}

void MergeHoverEffect::SetAlpha(float alpha) {
  _alpha = std::clamp(alpha, 0.f, 1.f);
  for (size_t i = 0; i < _particleSystems.size() && i < _startColors.size(); ++i) {
    ParticleSystem* particles = _particleSystems[i].Get();
    if (!particles) continue;
    if (alpha == 0) {
      particles->Stop();
    } else if (!particles->IsPlaying()) {
      particles->Play();
    }
    // Scaling starts from the recorded alpha, not the current one, so calls don't add up: an
    // authored 0.8 becomes 0.4 at 0.5 and 0.8 again at 1.
    particles->SetStartColor(SetGradientAlpha(particles->StartColor(), _startColors[i], alpha));
    particles->SetColorBySpeed(SetGradientAlpha(particles->ColorBySpeed(), _colorsBySpeed[i], alpha));
    particles->SetColorOverLifetime(SetGradientAlpha(particles->ColorOverLifetime(), _colorsOverLifetime[i], alpha));
  }
}

namespace {
void ScaleKeys(Gradient& gradient, const Gradient& authored, float a) {
  // Keys are paired by index up to the shorter list; only their alphas change.
  for (size_t k = 0; k < gradient.alphaKeys.size() && k < authored.alphaKeys.size(); ++k)
    gradient.alphaKeys[k].alpha = authored.alphaKeys[k].alpha * a;
}
}  // namespace

ParticleColor MergeHoverEffect::SetGradientAlpha(const ParticleColor& gradient, const ParticleColor& defaultValue,
                                                 float normalizedAlpha) {
  const float a = std::clamp(normalizedAlpha, 0.f, 1.f);
  ParticleColor value = gradient;
  // The current colour's mode decides which fields are scaled, so defaultValue must hold its
  // alphas in the same mode.
  switch (gradient.mode) {
    case ParticleColorMode::Color:
      value.color.a = defaultValue.color.a * a;
      break;
    case ParticleColorMode::Gradient:
      ScaleKeys(value.gradient, defaultValue.gradient, a);
      break;
    case ParticleColorMode::TwoColors:
      value.colorMin.a = defaultValue.colorMin.a * a;
      value.color.a = defaultValue.color.a * a;
      break;
    case ParticleColorMode::TwoGradients:
      ScaleKeys(value.gradientMin, defaultValue.gradientMin, a);
      ScaleKeys(value.gradient, defaultValue.gradient, a);
      break;
    case ParticleColorMode::RandomColor:
      Log::Error("MergeHoverEffect", "RandomColor Not supported!");
      break;
  }
  return value;
}

}  // namespace bw

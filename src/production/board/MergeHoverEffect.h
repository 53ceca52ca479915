// MergeHoverEffect: the glow on the slot that the dragged item would merge with. It fades its particle emitters'
// authored colours by one alpha, from 0 (stopped, unseen) to 1 (as authored); the board's input sets it each frame.
#pragma once
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace bw {

class MergeHoverEffect : public Component {
 public:
  void Describe(Fields& fields) override { fields("_particleSystems", _particleSystems); }
  // Alpha past 0..1 is held to it; exactly 0 stops the emitters and the first alpha above it starts them again.
  void SetAlpha(float alpha);
  float Alpha() const { return _alpha; }
  // gradient with each of its alphas taken from defaultValue's, times normalizedAlpha; a random colour has no
  // alphas of its own to scale and is kept as it is, with an error.
  static ParticleColor SetGradientAlpha(const ParticleColor& gradient, const ParticleColor& defaultValue,
                                        float normalizedAlpha);
  void AddParticleSystem(ParticleSystem& particles) { _particleSystems.emplace_back().Set(&particles); }

 protected:
  void Start() override;

 private:
  std::vector<Ref<ParticleSystem>> _particleSystems;
  // As authored, captured once at start, so any run of SetAlpha can be undone by SetAlpha(1).
  std::vector<ParticleColor> _startColors, _colorsBySpeed, _colorsOverLifetime;
  float _alpha = 0;
};

}  // namespace bw

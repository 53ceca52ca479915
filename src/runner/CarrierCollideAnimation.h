// The crash: the camera shakes, the carrier squashes with stars over it, and the items the crash costs fly out of
// its basket and stay on the road until the next run.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerSettings;

class CarrierCollideAnimation : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(EndlessRunnerSettings& settings);
  void CollideAnimation(std::function<void()> callback);
  size_t EffectCount() const { return _particlesEffect.size(); }

 protected:
  void OnDestroy() override;

 private:
  void ReleaseEffects();
  void SpawnEffects(int count, bool rare);
  std::vector<float> _scales;
  std::vector<float> _duration;
  Ref<Object> _stars;
  float _shakeDuration = 0.4f;
  float _shakeStrength = 0.35f;
  int32_t _shakeVibrato = 12;
  Ref<ParticleSystem> _particleSystem;
  Ref<Object> _basket;
  std::string _lostItemsParticleKey;
  int32_t _maxItems = 3;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
  std::vector<Handle<Object>> _particlesEffect;
};

}  // namespace bw

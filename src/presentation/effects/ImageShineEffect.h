// Small decorative effects: a shine that sweeps over an image, a rotating random sentence, a random sprite, and
// a burst where the finger touches.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShineEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class ImageShineEffect : public Component {
 public:
  void Describe(Fields& fields) override;
  // Nothing while a sweep runs.
  void Show();
  // Kills the sweep itself, endless or not, and hides the band.
  void Hide();
  bool Showing() const { return _sequence.IsActive(); }
  void SetMaterial(ShineEffect* shine) { _material.Set(shine); }

 protected:
  void Start() override {
    if (_showOnStart) Show();
  }

 private:
  bool _showOnStart = false;
  Ref<ShineEffect> _material;
  bool _loop = true;
  float _delay = 1;
  TweenHandle _sequence;
};

class RandomSentence : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void UpdateSentence();

 protected:
  void OnEnable() override;
  void OnDisable() override { _periodic.Stop(); }

 private:
  Ref<Text> _sentenceText;
  std::string _sentencesCategory;
  float _sentencePeriod = 4;
  RoutineHandle _periodic;
};

class RandomSprite : public Component {
 public:
  void Describe(Fields& fields) override { fields("_spritesList", _spritesList); }

 protected:
  void OnEnable() override;

 private:
  std::vector<AssetRef<Sprite>> _spritesList;
};

class TapEffect : public Component, public IPointerDownHandler {
 public:
  void Describe(Fields& fields) override;
  void PlayEffect();
  void Play();
  void Stop();
  bool IsPlaying() const;
  void OnPointerDown(PointerEventData&) override { PlayEffect(); }
  // Where the burst draws among the other graphics.
  void SetSortingLayerId(int sortingId) { _particleSystem->SetSortingLayer(sortingId); }
  void SetSortingOrder(int sortingOrder) { _particleSystem->SetSortingOrder(sortingOrder); }

 protected:
  void Update() override;

 private:
  Ref<ParticleSystem> _particleSystem;
  Ref<Object> _tapEffectPanel;
};

}  // namespace bw

// Small decorative effects: a shine that sweeps over an image, a rotating random sentence, a random sprite, and
// a burst where the finger touches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteGraphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

// Sweeps a light band over its image by driving the "_ShineLocation" number of its own copy of the shine material.
class ImageShineEffect : public Component {
 public:
  void Describe(Fields& fields) override;
  // Nothing while a sweep runs.
  void Show();
  // Kills the sweep itself, endless or not, and gives the image back its plain look.
  void Hide();
  bool Showing() const { return _sequence.IsActive(); }
  void SetMaterial(Material* material) { _material.Set(material); }
  void SetImage(SpriteGraphic* image) { _image.Set(image); }
  // The copy the image draws with while the sweep runs, or null.
  Material* Shine() const { return _shine.get(); }

 protected:
  void Awake() override;
  void Start() override {
    if (_showOnStart) Show();
  }
  void OnDestroy() override;

 private:
  bool _showOnStart = false;
  AssetRef<Material> _material;
  Ref<SpriteGraphic> _image;
  bool _loop = true;
  float _delay = 1;
  TweenHandle _sequence;
  std::unique_ptr<Material> _shine;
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
  void SetSortingLayerId(int sortingId) {
    if (_particleSystem) _particleSystem->SetSortingLayer(sortingId);
  }
  void SetSortingOrder(int sortingOrder) {
    if (_particleSystem) _particleSystem->SetSortingOrder(sortingOrder);
  }

 protected:
  void Update() override;

 private:
  Ref<ParticleSystem> _particleSystem;
  Ref<Object> _tapEffectPanel;
  Ref<Camera> _mainCamera;  // the scene's main camera when none is set
};

}  // namespace bw

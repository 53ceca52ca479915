// The crash's shake, squash, stars and lost items.
#include "runner/CarrierCollideAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "primitives/random/RandomHelper.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerEffect.h"

namespace bw {

// Plays a crash as one tween sequence and hands the game on when it completes. CollideAnimation
// joins the camera shake and appends the squash steps, asks the controller what was lost, and
// spawns effects for it; the sequence's completion hides the stars and particles, then ends the
// game. Setup must come first, as it supplies the settings through which the controller is found.
// The spawned effects outlast the sequence and are released when a new game starts or this
// component is destroyed.
BW_COMPONENT(CarrierCollideAnimation, "CarrierCollideAnimation");

void CarrierCollideAnimation::Describe(Fields& fields) {
  fields("_scales", _scales);
  fields("_duration", _duration);
  fields("_stars", _stars);
  fields("_shakeDuration", _shakeDuration);
  fields("_shakeStrength", _shakeStrength);
  fields("_shakeVibrato", _shakeVibrato);
  fields("_particleSystem", _particleSystem);
  fields.Required("_basket", _basket);
  fields.Required("_lostItemsParticleKey", _lostItemsParticleKey);
  fields("_maxItems", _maxItems);
}

void CarrierCollideAnimation::Setup(EndlessRunnerSettings& settings) {
  _endlessRunnerSettings = &settings;
  if (_stars) _stars->SetActive(false);
  if (_particleSystem) _particleSystem->GetObject().SetActive(false);
  if (EndlessRunnerController* controller = settings.Controller())
    controller->OnStartGame.Subscribe(*this, [this] { ReleaseEffects(); });
}

void CarrierCollideAnimation::OnDestroy() { ReleaseEffects(); }

// Runs at each game start as well as on destruction, so it must cope with an empty list. The list
// holds handles, and an effect whose object has already gone is skipped rather than released.
void CarrierCollideAnimation::ReleaseEffects() {
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (auto& effect : _particlesEffect)
    if (Object* o = effect.Get()) helper.ReleaseInstance(o);
  _particlesEffect.clear();
  // The squash leaves the carrier at the last entry of _scales, whatever that is; this brings it
  // back to full size for the next run.
  GetObject().SetLocalScale({1, 1});
}

void CarrierCollideAnimation::CollideAnimation(std::function<void()> callback) {
  EndlessRunnerController* controller = _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
  // Without a controller nothing plays and the callback is not called, so a caller that waits on
  // it must check for the controller first, as CarrierCollider does.
  if (!controller) return;
  auto& tweens = GetEngine().Service<Tweens>();
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) {
    audio->StopRunSfx(0.1f);
    audio->PlayCrashSfx();
  }
  if (_stars) _stars->SetActive(true);
  Sequence& sequence = tweens.NewSequence(*this);
  // The camera shakes about where it stands, fading out, and settles back exactly there.
  if (Camera* camera = Camera::Main(GetEngine())) {
    Object& eye = camera->GetObject();
    const glm::vec3 rest = eye.Position();
    Handle<Object> target(&eye);
    const float strength = _shakeStrength;
    const float vibrato = static_cast<float>(std::max(1, _shakeVibrato));
    Tween& shake = tweens.Float(*camera, 0, 1, _shakeDuration, [target, rest, strength, vibrato](float t) {
      Object* o = target.Get();
      if (!o) return;
      const float fade = strength * (1 - t);
      // Over the whole shake the sideways sine makes vibrato full swings, 12 by default. The
      // vertical cosine runs 1.3 times as fast at 0.6 of the strength, so the two don't trace one
      // repeated line. Halfway through, the default 0.35 has faded to 0.175 sideways and 0.105
      // vertically.
      const float phase = t * vibrato * 6.2831853f;
      o->SetPosition(rest + glm::vec3{std::sin(phase) * fade, std::cos(phase * 1.3f) * fade * 0.6f, 0});
    });
    sequence.Join(shake);
  }
  // Scales and durations pair up by index, and entries without a partner are dropped: three scales
  // with two durations give two steps.
  const size_t steps = std::min(_scales.size(), _duration.size());
  for (size_t i = 0; i < steps; ++i) {
    const glm::vec2 scale{GetObject().LocalScale().x, _scales[i]};
    sequence.Append(tweens.Scale(GetObject(), scale, _duration[i]).SetEase(Ease::InOutQuad));
  }
  if (_particleSystem) _particleSystem->GetObject().SetActive(true);
  // The cap bounds only the effects shown, not the call that reports the loss: a returned 7 with
  // the default cap of 3 spawns 3.
  SpawnEffects(std::min<int>(_maxItems, controller->LoseCommonItems()), false);
  SpawnEffects(std::min<int>(_maxItems, controller->LoseRareItems()), true);
  Handle<EndlessRunnerController> owner(controller);
  // The callback runs before EndGame, so CarrierCollider has cleared its collision flag by the
  // time the game ends. The controller is held by handle because it may be gone when the sequence
  // completes.
  sequence.OnComplete([this, callback = std::move(callback), owner] {
    if (_particleSystem) _particleSystem->GetObject().SetActive(false);
    if (_stars) _stars->SetActive(false);
    if (callback) callback();
    if (EndlessRunnerController* c = owner.Get()) c->EndGame();
  });
}

void CarrierCollideAnimation::SpawnEffects(int count, bool rare) {
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (int i = 0; i < count; ++i) {
    helper.Instantiate<EndlessRunnerEffect>(
        *this, _lostItemsParticleKey, nullptr, [this, rare](EndlessRunnerEffect* effect) {
          if (!effect) return;
          EndlessRunnerController* controller = _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
          Sprite* sprite =
              controller ? (rare ? controller->RareItemSprite() : controller->CommonItemSprite()) : nullptr;
          effect->Play(*_basket, sprite, nullptr);
          _particlesEffect.emplace_back(&effect->GetObject());
        });
  }
}

}  // namespace bw

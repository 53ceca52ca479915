// The shine, the sentences, the random sprite and the tap burst.
#include "presentation/effects/ImageShineEffect.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "presentation/input/PointerInputController.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Holds four independent visual components. The shine animates a private copy of a material
// through a tween sequence. The random sentence draws from a list shared through the engine and
// changes on a timer, while the random sprite picks anew at each enable. The tap effect polls the
// pointer every frame and restarts its particles where the touch fell.
BW_COMPONENT(ImageShineEffect, "ImageShineEffect");
BW_COMPONENT(RandomSentence, "RandomSentence");
BW_COMPONENT(RandomSprite, "RandomSprite");
BW_COMPONENT(TapEffect, "TapEffect");

void ImageShineEffect::Describe(Fields& fields) {
  fields("_showOnStart", _showOnStart);
  fields("_material", _material);
  fields("_image", _image);
  fields("_loop", _loop);
  fields("_delay", _delay);
}

void ImageShineEffect::Awake() {
  // The image starts plain; the shine material is put on only by Show.
  if (_image) _image->SetMaterial(nullptr);
}

void ImageShineEffect::Show() {
  // A call during a running shine is ignored, so the copy its tweens write to is not replaced
  // under them.
  if (_sequence.IsActive() || !_material || !_image) return;
  // The animated value is written to the material itself, so a copy keeps other users of _material
  // from shining along.
  _shine = _material->Copy();
  _image->SetMaterial(_shine.get());
  Material* shine = _shine.get();
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(GetObject());
  // One round sets the location to 0, sweeps it to 1 over one second and then rests for _delay.
  // With _loop set, the rounds repeat until the sequence is killed.
  sequence.AppendCallback([shine] { shine->SetFloat("_ShineLocation", 0); });
  sequence.Append(tweens.Float(GetObject(), 0, 1, 1, [shine](float at) { shine->SetFloat("_ShineLocation", at); }));
  sequence.AppendInterval(_delay);
  if (_loop) sequence.SetLoops(-1);
  _sequence = sequence;
}

void ImageShineEffect::Hide() {
  // The order matters: the tweens hold a bare pointer to the copy, and so may the image, so both
  // must let go before the copy is freed. A material that someone else has since put on the image
  // is left alone.
  _sequence.Kill();
  _sequence.Reset();
  if (_image && _image->GetMaterial() == _shine.get()) _image->SetMaterial(nullptr);
  _shine.reset();
}

void ImageShineEffect::OnDestroy() {
  _sequence.Kill();
  if (_image && _image->GetMaterial() == _shine.get()) _image->SetMaterial(nullptr);
}

namespace {
// Shared by every instance for the whole run, as the sentences are: each shows once before any repeats. The
// engine keeps them, so a restart begins the round afresh.
struct RandomSentences : EngineService {
  static constexpr bool kMadeOnFirstUse = true;
  std::vector<std::string> _sentencesKeys;  // the terms not shown yet
  std::string _currentSentence;
};
}  // namespace

void RandomSentence::Describe(Fields& fields) {
  fields("_sentenceText", _sentenceText);
  fields("_sentencesCategory", _sentencesCategory);
  fields("_sentencePeriod", _sentencePeriod);
}

void RandomSentence::OnEnable() {
  UpdateSentence();
  // Stopping the earlier routine keeps a second enable from leaving two timers running.
  _periodic.Stop();
  _periodic = GetEngine().Service<Routines>().Every(GetObject(), _sentencePeriod, [this] { UpdateSentence(); });
}

void RandomSentence::UpdateSentence() {
  auto* localization = GetEngine().TryService<Localization>();
  if (!localization) return;
  auto& sentences = GetEngine().Service<RandomSentences>();
  auto& keys = sentences._sentencesKeys;
  // Refilled only when used up: with three terms, three calls show each of them once and the
  // fourth starts a new round.
  if (keys.empty()) keys = localization->Terms(_sentencesCategory);
  // A category without terms shows nothing new.
  if (keys.empty()) return;
  const int index = RandomHelper::Source().Range(0, static_cast<int>(keys.size()));
  // The clamp keeps the index valid should the source return the upper bound: with five keys, 5
  // becomes 4. It relies on the list not being empty, which was checked above.
  const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(keys.size()) - 1));
  sentences._currentSentence = localization->Translate(keys[at]);
  if (_sentenceText) _sentenceText->SetText(sentences._currentSentence);
  // Removed only after translating, since the key is read from this same slot.
  keys.erase(keys.begin() + static_cast<long>(at));
}

void RandomSprite::OnEnable() {
  auto* renderer = GetObject().GetComponent<SpriteRenderer>();
  // An empty list keeps the sprite as authored.
  if (!renderer || _spritesList.empty()) return;
  // Unlike the sentences, draws are independent, so the same sprite may come up twice running.
  const int index = RandomHelper::Source().Range(0, static_cast<int>(_spritesList.size()));
  renderer->SetSprite(
      _spritesList.at(static_cast<size_t>(std::clamp(index, 0, static_cast<int>(_spritesList.size()) - 1))).Get());
}

void TapEffect::Describe(Fields& fields) {
  fields("_particleSystem", _particleSystem);
  fields("_tapEffectPanel", _tapEffectPanel);
  fields("_mainCamera", _mainCamera);
}

void TapEffect::Update() {
  auto* pointer = PointerInputController::Instance(GetEngine());
  if (pointer && pointer->TouchedDown()) PlayEffect();
}

void TapEffect::PlayEffect() {
  // The running burst is stopped before the panel moves, and Play then starts a new one at the
  // touch. If the panel, pointer or camera is missing, the burst still plays, at the panel's
  // present place.
  Stop();
  auto* pointer = PointerInputController::Instance(GetEngine());
  // A camera set in the fields wins; otherwise the main camera is looked up at each tap.
  Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main(GetEngine());
  if (_tapEffectPanel && pointer && camera) {
    const glm::vec3 touch = pointer->TouchPosition();
    const glm::vec2 world = camera->ScreenToWorld({touch.x, touch.y});
    _tapEffectPanel->SetPosition({world, 0});
  }
  Play();
}

void TapEffect::Play() {
  if (_particleSystem) _particleSystem->Play();
}

void TapEffect::Stop() {
  if (_particleSystem) _particleSystem->Stop(true);
}

bool TapEffect::IsPlaying() const { return _particleSystem && _particleSystem->IsPlaying(); }

}  // namespace bw

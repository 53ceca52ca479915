// Colour flicks and the drifting element.
#include "presentation/motion/ColorFlick.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace bw {

// Animates the colours of images, sprites and texts, and drifts an element until its time is up.
// The image flick hands its work to a looping tween, while the sprite and text flicks and the
// drifting element join the UpdateManager's list and work out each frame from the game time.
BW_COMPONENT(ImageColorFlick, "ImageColorFlick");
BW_COMPONENT(SpriteColorFlick, "SpriteColorFlick");
BW_COMPONENT(TextColorFlick, "TextColorFlick");
BW_COMPONENT(TextProColorFlick, "TextProColorFlick");
BW_COMPONENT(MoveAndDestroy, "MoveAndDestroy");

namespace {
Color Mix(Color a, Color b, float f) {
  // The factor is not clamped: 0 gives a, 1 gives b, and 0.25 between 0.2 and 1 gives 0.4.
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
}  // namespace

void ImageColorFlick::Describe(Fields& fields) {
  fields("_startColor", _startColor);
  fields("_endColor", _endColor);
  fields("_duration", _duration);
  fields("_ease", _ease);
  fields("_loopType", _loopType);
  fields("_loops", _loops);
  fields("_playOnEnable", _playOnEnable);
}

void ImageColorFlick::Play() {
  // A second Play during a running flick is ignored, so the colour does not jump back to the
  // start.
  if (_tweener.IsActive()) return;
  auto* image = GetObject().GetComponent<Image>();
  if (!image) return;
  image->SetColor(_startColor);
  auto& tween =
      GetEngine().Service<Tweens>().ToColor(*image, _endColor, _duration).SetEase(_ease).SetLoops(_loops, _loopType);
  _tweener = tween;
}

void SpriteColorFlick::Describe(Fields& fields) {
  fields("_startColor", _startColor);
  fields("_endColor", _endColor);
  fields("_duration", _duration);
  fields("_delay", _delay);
  fields("_sleepColor", _sleepColor);
  fields("_inverseLoop", _inverseLoop);
  fields("_curve", _curve);
}

std::string SpriteColorFlick::Name() const { return GetObject().Name() + ".SpriteColorFlick"; }

void SpriteColorFlick::Awake() {
  _image.Reset(GetObject().GetComponent<SpriteRenderer>());
  _baseMod = _inverseLoop ? 0.f : 0.5f;
  _finalMod = _inverseLoop ? 1.f : 0.5f;
}

void SpriteColorFlick::Restart() {
  // The start lies in the future by the delay: at time 10 with a delay of 1 and a duration of 2,
  // the sleep colour stays until 11 and the end time is 13.
  _startTime = GetEngine().GetTime().time + _delay;
  _endTime = _startTime + _duration;
  if (_image) _image->SetColor(_sleepColor);
}

void SpriteColorFlick::OnEnable() {
  // Without a duration it never joins the frame list and keeps its colour.
  if (_duration <= 0) return;
  Restart();
  UpdateManager::Join(GetEngine(), *this);
}

void SpriteColorFlick::OnDisable() {
  if (_image) _image->SetColor(_startColor);
  LeaveList();
}

void SpriteColorFlick::OnUpdate() {
  const double now = GetEngine().GetTime().time;
  // After a restart with a delay, the next check returns and leaves the sleep colour on; without
  // one, the new round begins in this same frame.
  if (_inverseLoop && now > _endTime) Restart();
  if (now < _startTime || !_image) return;
  // An inverse loop gives the curve twice the duration but restarts after one, so it uses only the
  // first half of the curve's time.
  const double f =
      EasingCurves::Evaluate(_curve, now - _startTime, _baseMod, _finalMod, _inverseLoop ? 2.0 * _duration : _duration);
  _image->SetColor(Mix(_startColor, _endColor, static_cast<float>(f)));
}

void TextColorFlick::Describe(Fields& fields) {
  fields("_startColor", _startColor);
  fields("_endColor", _endColor);
  fields("_duration", _duration);
}

void TextColorFlick::Start() {
  UpdateManager::Join(GetEngine(), *this);
  _text.Reset(GetObject().GetComponent<Text>());
}

void TextColorFlick::OnUpdate() {
  if (!_text || _duration <= 0) return;
  // The game time goes in rather than the time since Start, so texts with the same duration and
  // colours flick in step.
  const double f =
      EasingCurves::Evaluate(EasingCurves::Curve::SineEaseOut, GetEngine().GetTime().time, 0.5, 0.5, _duration);
  _text->SetColor(Mix(_startColor, _endColor, static_cast<float>(f)));
}

void MoveAndDestroy::Describe(Fields& fields) {
  fields("_velocity", _velocity);
  fields("_duration", _duration);
  fields("_mode", _mode);
}

void MoveAndDestroy::Start() {
  _startTime = GetEngine().GetTime().time;
  UpdateManager::Join(GetEngine(), *this);
}

void MoveAndDestroy::OnUpdate() {
  auto& engine = GetEngine();
  if (engine.GetTime().time > _startTime + _duration) {
    Object& object = GetObject();
    Object* root = &object;
    while (root->Parent()) root = root->Parent();
    switch (_mode) {
      case DestroyMode::Component:
        // Leaves the list first, so that no further update reaches the component once it is being
        // destroyed.
        LeaveList();
        engine.Destroy(*this);
        break;
      case DestroyMode::WholeObject:
        engine.Destroy(object);
        break;
      case DestroyMode::Parent:
        // An object without a parent is kept and simply stops, since the return below skips the
        // move.
        if (object.Parent()) engine.Destroy(*object.Parent());
        break;
      case DestroyMode::Root:
        engine.Destroy(*root);
        break;
    }
    return;
  }
  // The velocity is per second: 40 over a frame of 0.05 s moves the element by 2.
  GetObject().SetAnchoredPosition(GetObject().AnchoredPosition() + _velocity * engine.GetTime().deltaTime);
}

}  // namespace bw

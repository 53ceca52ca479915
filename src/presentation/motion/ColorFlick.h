// Colour flicks on images, sprites and labels, and a UI element that drifts and then destroys itself.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/frameloop/UpdateManager.h"
#include "primitives/equations/EasingCurves.h"

namespace bw {

// Declares components that animate a colour or a position on their own object. The image flick
// leaves the motion to a tween kept in a handle: enabling can start it, while disabling or
// destroying kills it. The sprite flick, the label swing and the drifting element are updatables
// instead, with their per-update work in OnUpdate. Their settings are plain fields with defaults,
// which Describe can name for loading.
class ImageColorFlick : public Component {
 public:
  void Describe(Fields& fields) override;
  void Play();
  // Acts only when the handle still yields a tween, so a call before Play or after Stop does
  // nothing.
  void Pause() {
    if (auto* t = _tweener.Get()) t->Pause();
  }
  // Calls Play on the held tween, not this class's own Play, so it continues a paused flick and
  // cannot begin a new one.
  void Resume() {
    if (auto* t = _tweener.Get()) t->Play();
  }
  void Stop() { _tweener.Kill(); }

  Color StartColor() const { return _startColor; }
  // Stores the value and no more, like the setters below: a tween already running is not touched
  // here.
  void SetStartColor(Color color) { _startColor = color; }
  Color EndColor() const { return _endColor; }
  void SetEndColor(Color color) { _endColor = color; }
  float Duration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  Ease GetEase() const { return _ease; }
  void SetEase(Ease ease) { _ease = ease; }
  LoopType GetLoopType() const { return _loopType; }
  void SetLoopType(LoopType loopType) { _loopType = loopType; }
  int Loops() const { return _loops; }
  void SetLoops(int loops) { _loops = loops; }
  bool PlayOnEnable() const { return _playOnEnable; }
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }

 protected:
  // OnDisable kills the tween rather than pausing it, so with the flag off a re-enabled image
  // stays still until someone calls Play.
  void OnEnable() override {
    if (_playOnEnable) Play();
  }
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  // Both defaults are white and differ in alpha alone, so an untouched flick moves between full
  // and half opacity.
  Color _startColor{1, 1, 1, 1}, _endColor{1, 1, 1, 0.5f};
  float _duration = 1;
  Ease _ease = Ease::InOutSine;
  LoopType _loopType = LoopType::Yoyo;
  int _loops = -1;
  bool _playOnEnable = true;
  TweenHandle _tweener;
};

class SpriteColorFlick : public Component, public IUpdatable {
 public:
  void Describe(Fields& fields) override;
  std::string Name() const override;
  void OnUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Restart();
  Color _startColor{1, 1, 1, 1}, _endColor{1, 1, 1, 0.5f}, _sleepColor{1, 1, 1, 1};
  float _duration = 1, _delay = 0;
  bool _inverseLoop = false;
  EasingCurves::Curve _curve = EasingCurves::Curve::SineEaseOut;
  Handle<SpriteRenderer> _image;
  float _baseMod = 0.5f, _finalMod = 0.5f;
  double _startTime = 0, _endTime = 0;
};

// Swings a label's colour between two colours, a sine of game time; disabling does not stop it.
class TextColorFlick : public Component, public IUpdatable {
 public:
  void Describe(Fields& fields) override;
  // The object's name with a suffix: a label object called Title gives "Title.TextColorFlick".
  std::string Name() const override { return GetObject().Name() + ".TextColorFlick"; }
  void OnUpdate() override;

 protected:
  void Start() override;

 private:
  Color _startColor{1, 1, 1, 1}, _endColor{1, 1, 1, 0.5f};
  float _duration = 1;
  Handle<Text> _text;
};

// The same swing on a rich-text label (one with inline colours and pictures): the label's base colour moves,
// its own colour tags stay.
class TextProColorFlick : public TextColorFlick {
 public:
  // The name is all that differs here; the fields, the start and the update come from the base.
  std::string Name() const override { return GetObject().Name() + ".TextProColorFlick"; }
};

// An element that carries its own velocity, lifetime and choice of what is destroyed at the end.
class MoveAndDestroy : public UiBehaviour, public IUpdatable {
 public:
  // The values are written out, so inserting a mode in the middle must not renumber the others.
  enum class DestroyMode { Component = 0, WholeObject = 1, Parent = 2, Root = 3 };
  void Describe(Fields& fields) override;
  std::string Name() const override { return GetObject().Name() + ".MoveAndDestroy"; }
  void OnUpdate() override;
  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  float Duration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  DestroyMode Mode() const { return _mode; }
  void SetMode(DestroyMode mode) { _mode = mode; }

 protected:
  void Start() override;

 private:
  glm::vec2 _velocity{0, 100};
  float _duration = 1;
  DestroyMode _mode = DestroyMode::WholeObject;
  double _startTime = 0;
};

// The names stand in the order of the enumerators, 0 to 3; a new mode needs its name at the
// matching place.
BW_ENUM_NAMES(MoveAndDestroy::DestroyMode, "Component", "WholeObject", "Parent", "Root")

}  // namespace bw

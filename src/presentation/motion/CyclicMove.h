// CyclicMove, CyclicScale and CyclicRotation: looping legs of a move, a scale or a turn, forward and back or
// forward and snap, with delays, sleeps and a cycle count; they animate their own object and nothing else.
#pragma once
#include <glm/vec3.hpp>

#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

// The loop shared by the three; each names what it animates.
class CyclicMotion : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Play();
  void Stop();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual glm::vec3 Current() const = 0;
  virtual void Apply(glm::vec3 value) = 0;
  // Relative to where the object stands when the leg begins, so a forward leg should begin at the
  // start value.
  virtual glm::vec3 ForwardTarget() const { return Current() + _step; }
  virtual void TakeStart() { _start = Current(); }
  // A subclass that answers false keeps whatever _start already holds, for instance one loaded
  // from its fields.
  virtual bool TakesStartOnEnable() const { return true; }
  virtual bool PerAxis() const { return _isolatedCurves; }
  void SnapToStart() { Apply(_start); }
  void Leg(bool inverse);
  void LegEnd(bool inverse);

  // The change made by one forward leg, in the units of the subclass: an offset, an added scale or
  // an added angle.
  glm::vec3 _step{0, 0, 0};
  bool _inverseLoop = false;
  float _duration = 1, _inverseDuration = 1;
  bool _playOnEnable = true;
  // Cycles to play; at 0 or below LegEnd never counts, and the loop goes on until stopped.
  int _repeat = 0;
  float _delay = 0, _inverseDelay = 0, _sleep = 0;
  bool _isolatedCurves = false;
  Ease _curve = Ease::InOutSine, _inverseCurve = Ease::InOutSine;
  Ease _xCurve = Ease::InOutSine, _yCurve = Ease::InOutSine, _zCurve = Ease::InOutSine;
  Ease _inverseXCurve = Ease::InOutSine, _inverseYCurve = Ease::InOutSine, _inverseZCurve = Ease::InOutSine;
  // Holds whichever is pending, a delay before a leg or the end of the running one; there is never
  // need for both at once.
  RoutineHandle _handler;
  // One slot per axis with isolated curves; a single combined tween uses slot 0 alone.
  TweenHandle _tweens[3];
  glm::vec3 _start{0, 0, 0};
  int _repetitions = 0;
};

class CyclicMove : public CyclicMotion {
 public:
  void Describe(Fields& fields) override;
  glm::vec3 Translation() const { return _step; }
  float Duration() const { return _duration; }
  // Stops before snapping, so the running leg cannot move the object off its start again. The loop
  // stays stopped until Play.
  void ResetAnimation() {
    Stop();
    SnapToStart();
  }
  // Starts the loop straight away, even where _playOnEnable is off.
  void SetTranslation(glm::vec3 translation) {
    _step = translation;
    Play();
  }

 protected:
  glm::vec3 Current() const override { return GetObject().LocalPosition(); }
  void Apply(glm::vec3 value) override { GetObject().SetLocalPosition(value); }
  // Off by default, so the start comes from the "_startPosition" field, or stays at zero, and
  // disabling moves the object to that point.
  bool TakesStartOnEnable() const override { return _resetStartPositionOnEnable; }
  void OnDestroy() override { Stop(); }

 private:
  bool _resetStartPositionOnEnable = false;
};

class CyclicScale : public CyclicMotion {
 public:
  // Scales go forward and back unless the loaded fields say otherwise.
  CyclicScale() { _inverseLoop = true; }
  void Describe(Fields& fields) override;

 protected:
  // The scale has two components; the 1 only fills the vector, and Apply drops it again, so a z
  // step changes nothing visible.
  glm::vec3 Current() const override { return {GetObject().LocalScale(), 1}; }
  void Apply(glm::vec3 value) override { GetObject().SetLocalScale({value.x, value.y}); }
};

class CyclicRotation : public CyclicMotion {
 public:
  void Describe(Fields& fields) override;

 protected:
  glm::vec3 Current() const override { return {0, 0, GetObject().LocalRotation()}; }
  glm::vec3 ForwardTarget() const override { return glm::vec3(0, 0, GetObject().Rotation()) + _step; }
  void Apply(glm::vec3 value) override { GetObject().SetLocalRotation(value.z); }
  // Only z carries an angle, so isolated curves are ignored and _curve or _inverseCurve drives the
  // turn.
  bool PerAxis() const override { return false; }
};

}  // namespace bw

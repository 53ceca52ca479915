// The looping legs.
#include "presentation/motion/CyclicMove.h"

#include "engine/scene/Object.h"

namespace bw {

// Runs a loop of timed legs on an object's position, scale or rotation. Play waits out any delay
// and starts a forward leg; each leg starts its tweens and books LegEnd, which counts cycles and
// then stops, turns back, or snaps to the start and goes forward again. One routine handle carries
// the whole chain, so stopping it breaks the loop. The subclasses supply how the value is read and
// written, and where a leg begins or aims.
BW_COMPONENT(CyclicMove, "CyclicMove");
BW_COMPONENT(CyclicScale, "CyclicScale");
BW_COMPONENT(CyclicRotation, "CyclicRotation");

void CyclicMotion::Describe(Fields& fields) {
  fields("_inverseLoop", _inverseLoop);
  fields("_duration", _duration);
  fields("_inverseDuration", _inverseDuration);
  fields("_playOnEnable", _playOnEnable);
  fields("_repeat", _repeat);
  fields("_delay", _delay);
  fields("_inverseDelay", _inverseDelay);
  fields("_sleep", _sleep);
  fields("_isolatedCurves", _isolatedCurves);
  fields("_curve", _curve);
  fields("_inverseCurve", _inverseCurve);
  fields("_xCurve", _xCurve);
  fields("_yCurve", _yCurve);
  fields("_zCurve", _zCurve);
  fields("_inverseXCurve", _inverseXCurve);
  fields("_inverseYCurve", _inverseYCurve);
  fields("_inverseZCurve", _inverseZCurve);
}

void CyclicMove::Describe(Fields& fields) {
  CyclicMotion::Describe(fields);
  // The shared step is stored under a different key in each subclass: here "_translation", then
  // "_rescale" and "_rotation".
  fields("_translation", _step);
  fields("_resetStartPositionOnEnable", _resetStartPositionOnEnable);
  fields("_startPosition", _start);
}

void CyclicScale::Describe(Fields& fields) {
  CyclicMotion::Describe(fields);
  fields("_rescale", _step);
}

void CyclicRotation::Describe(Fields& fields) {
  CyclicMotion::Describe(fields);
  fields("_rotation", _step);
}

void CyclicMotion::OnEnable() {
  // The start has to be taken before Play, while the object still rests there; back legs and snaps
  // return to this value.
  if (TakesStartOnEnable()) TakeStart();
  if (_playOnEnable) Play();
}

void CyclicMotion::OnDisable() {
  // The tweens must be dead before the snap, or a later frame would write over the restored value.
  Stop();
  SnapToStart();
}

void CyclicMotion::Play() {
  // Drops a booked delay or leg end, so that two chains do not run side by side.
  _handler.Stop();
  if (_delay > 0) {
    _handler = GetEngine().Service<Routines>().Delay(GetObject(), _delay, [this] { Leg(false); });
  } else {
    Leg(false);
  }
}

// Leaves the object wherever the leg had brought it; callers that want the start back snap
// afterwards.
void CyclicMotion::Stop() {
  _handler.Stop();
  for (auto& tween : _tweens) tween.Kill();
}

void CyclicMotion::Leg(bool inverse) {
  // A back leg aims at the stored start, not at the current value less the step, so rounding
  // cannot add up over many cycles.
  const glm::vec3 target = inverse ? _start : ForwardTarget();
  const float duration = inverse ? _inverseDuration : _duration;
  auto& tweens = GetEngine().Service<Tweens>();
  if (!PerAxis()) {
    auto& tween = tweens
                      .To(
                          *this, [this] { return Current(); }, [this](glm::vec3 v) { Apply(v); }, target, duration)
                      .SetEase(inverse ? _inverseCurve : _curve)
                      .SetLink(GetObject());
    _tweens[0] = tween;
  } else {
    const Ease eases[3] = {inverse ? _inverseXCurve : _xCurve, inverse ? _inverseYCurve : _yCurve,
                           inverse ? _inverseZCurve : _zCurve};
    for (int axis = 0; axis < 3; ++axis) {
      // An axis without a step gets no tween and so is left free for other code to move.
      if (_step[axis] == 0) continue;
      auto& tween = tweens
                        .Float(*this, Current()[axis], target[axis], duration,
                               [this, axis](float value) {
                                 // Reads the whole value afresh and replaces one component, which
                                 // lets three tweens with different curves run together without
                                 // undoing each other.
                                 glm::vec3 now = Current();
                                 now[axis] = value;
                                 Apply(now);
                               })
                        .SetEase(eases[axis])
                        .SetLink(GetObject());
      _tweens[axis] = tween;
    }
  }
  // The end is timed by a routine, not by the tween: a duration of 1 with a sleep of 0.5 calls
  // LegEnd after 1.5 seconds, the object resting for the last half second.
  _handler =
      GetEngine().Service<Routines>().Delay(GetObject(), duration + _sleep, [this, inverse] { LegEnd(inverse); });
}

void CyclicMotion::LegEnd(bool inverse) {
  // The leg's tween may still have its last frame to play, which would undo a snap and drift the loop: end it now.
  for (auto& tween : _tweens) tween.Kill(true);
  // A cycle is forward and back with the inverse loop, one forward leg without.
  if (_repeat > 0 && inverse == _inverseLoop) {
    // With _repeat at 3 the third finished cycle stops the loop. Nothing snaps here, so without
    // the inverse loop the object rests at its forward target.
    if (++_repetitions >= _repeat) {
      Stop();
      return;
    }
  }
  if (_inverseLoop) {
    const bool nextInverse = !inverse;
    // Each delay belongs to the leg it precedes: _inverseDelay before going back, _delay before
    // going forward.
    const float wait = nextInverse ? _inverseDelay : _delay;
    if (wait > 0) {
      _handler = GetEngine().Service<Routines>().Delay(GetObject(), wait, [this, nextInverse] { Leg(nextInverse); });
    } else {
      Leg(nextInverse);
    }
    return;
  }
  // The next forward target is usually the current value plus the step, so the snap must come
  // first: with a step of 10 from 0 the legs run 0 to 10 each time, not on to 20.
  SnapToStart();
  if (_delay > 0) {
    _handler = GetEngine().Service<Routines>().Delay(GetObject(), _delay, [this] { Leg(false); });
  } else {
    Leg(false);
  }
}

}  // namespace bw

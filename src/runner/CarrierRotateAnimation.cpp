// The tilt steps, one after the other.
#include "runner/CarrierRotateAnimation.h"

#include "engine/scene/Engine.h"

namespace bw {

// Plays the configured angles as one sequence, each multiplied by the direction and each lasting
// the whole duration, so two angles take twice the time passed in.
BW_COMPONENT(CarrierRotateAnimation, "CarrierRotateAnimation");

void CarrierRotateAnimation::StartAnimation(float duration, int direction) {
  auto& tweens = GetEngine().Service<Tweens>();
  // Otherwise an unfinished tilt would keep turning the same object.
  _sequence.Kill();
  Sequence& sequence = tweens.NewSequence(*this);
  for (float angle : _rotateAngle)
    sequence.Append(
        tweens.LocalRotate(*_carrier, angle * static_cast<float>(direction), duration).SetEase(Ease::InOutQuad));
  _sequence = sequence;
}

void CarrierRotateAnimation::Straighten() {
  _sequence.Kill();
  _carrier->SetLocalRotation(0);
}

}  // namespace bw

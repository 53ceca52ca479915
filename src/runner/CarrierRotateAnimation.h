// The carrier's tilt into a lane change and back.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class CarrierRotateAnimation : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_carrier", _carrier);
    fields("_rotateAngle", _rotateAngle);
  }
  // direction: -1 left, +1 right.
  void StartAnimation(float duration, int direction);
  void Straighten();

 private:
  Ref<Object> _carrier;
  std::vector<float> _rotateAngle;
  TweenHandle _sequence;
};

}  // namespace bw

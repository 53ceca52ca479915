// The carrier's drive up and out of the top of the road at a win.
#pragma once
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerController;

class CarrierWinAnimation : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override { fields("_animationDuration", _animationDuration); }
  void WinAnimation(EndlessRunnerController& controller, float x);

 private:
  float _animationDuration = 1.2f;
};

}  // namespace bw

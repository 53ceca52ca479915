// The carrier's drive up and out of the top of the road at a win.
#pragma once
#include "engine/core/Handle.h"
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
  // The run the drive off ends; kept here so the sequence's closure holds one pointer and takes no heap room.
  Handle<EndlessRunnerController> _winner;
};

}  // namespace bw

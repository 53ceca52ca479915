// The carrier's steering: a swipe (or an arrow key) moves it one lane left or right over a fixed time, tilting as
// it goes; every run starts it in the middle lane, and the win drives it off the top of the road.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerController;
class SwipeInput;
class CarrierRotateAnimation;
class CarrierWinAnimation;

class CarrierMovement : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(EndlessRunnerController& controller, SwipeInput& swipeInput, std::vector<Object*> lanes);
  int CurrentLane() const { return _carrierCurrentPosition; }
  int TargetLane() const { return _carrierTargetPosition; }
  void SwipeLeft();
  void SwipeRight();

 protected:
  void Update() override;

 private:
  void Steer(int direction);
  void ResetPosition();
  float _displacementDuration = 0.18f;
  Ref<CarrierRotateAnimation> _carrierRotateAnimation;
  Ref<CarrierWinAnimation> _carrierWinAnimation;
  std::vector<Handle<Object>> _carrierPositions;
  float _movementTimeElapsed = 0;
  int _carrierCurrentPosition = 1, _carrierTargetPosition = 1;
  Handle<EndlessRunnerController> _controller;
};

}  // namespace bw

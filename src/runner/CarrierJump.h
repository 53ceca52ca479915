// The carrier's jump: a swipe up (or the up arrow) lifts the picture along a curve over one jump's road
// distance, its shadow shrinking below; a swipe shortly before landing jumps again on landing.
#pragma once
#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/tween/Curve.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerController;
class SwipeInput;

class CarrierJump : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(EndlessRunnerController& controller, SwipeInput& swipeInput);
  float JumpDistance() const { return _jumpDistance; }
  bool IsJumping() const { return _isJumping; }
  // Above the ground line of the curve: items are not collected and small obstacles are passed.
  bool IsAirborne() const { return _isJumping && _height * _jumpScale.y > _groundDistance * _jumpScale.y; }
  bool IsGrounded() const;
  float GroundedDistance() const { return _groundDistance * _jumpScale.y; }
  void SwipeUp();
  void ResetJump();

  Event<> OnJump;

 protected:
  void Update() override;

 private:
  void Jump();
  Ref<Object> _carrierGraphics;
  float _jumpDistance = 4;
  // Shorter than the shortest jump, or one swipe would jump twice.
  float _jumpBufferTime = 0.15f;
  glm::vec3 _jumpScale{0.35f, 0.35f, 0};
  Curve _jumpAnimationCurve;
  float _groundDistance = 0.15f;
  Ref<Object> _shadow;
  float _shadowScale = 0.6f;
  float _shadowDisplacement = 0.5f;
  bool _isJumping = false;
  glm::vec3 _startPosition{0}, _shadowStartPosition{0};
  float _jumpTimeElapsed = 0, _jumpDuration = 0;
  double _jumpInputTime = -1;
  float _height = 0;
  Handle<EndlessRunnerController> _controller;
  bool _isSetup = false;
};

}  // namespace bw

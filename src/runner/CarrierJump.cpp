// The jump along its curve, the buffered swipe, and the picture and shadow that follow it.
#include "runner/CarrierJump.h"

#include "engine/scene/Engine.h"
#include "presentation/input/SwipeInput.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

// Turns a swipe into a timed jump and draws it by scaling and shifting the carrier's picture and
// shadow. SwipeUp starts a jump at once or, during one, leaves its time for Update to pick up
// after landing. Update samples the curve each frame until the duration has passed, then ResetJump
// restores the poses that Setup recorded, so Setup must run before either.
BW_COMPONENT(CarrierJump, "CarrierJump");

void CarrierJump::Describe(Fields& fields) {
  fields.Required("_carrierGraphics", _carrierGraphics);
  fields("_jumpDistance", _jumpDistance);
  fields("_jumpBufferTime", _jumpBufferTime);
  fields("_jumpScale", _jumpScale);
  fields("_jumpAnimationCurve", _jumpAnimationCurve);
  fields("_groundDistance", _groundDistance);
  fields("_shadow", _shadow);
  fields("_shadowScale", _shadowScale);
  fields("_shadowDisplacement", _shadowDisplacement);
}

// Height is read back from the picture's scale: with a _jumpScale.y of 0.5 and a _groundDistance
// of 0.2 the limit is 1.1, which the picture reaches at height 0.2.
bool CarrierJump::IsGrounded() const { return _carrierGraphics->LocalScale().y <= 1 + _groundDistance * _jumpScale.y; }

void CarrierJump::Setup(EndlessRunnerController& controller, SwipeInput& swipeInput) {
  _controller.Reset(&controller);
  controller.SetCarrier(this);
  _startPosition = _carrierGraphics->LocalPosition();
  if (_shadow) _shadowStartPosition = _shadow->LocalPosition();
  swipeInput.OnSwipeUp.Subscribe(*this, &CarrierJump::SwipeUp);
  controller.OnStartGame.Subscribe(*this, [this] {
    // Drops a swipe left over from the previous run, which could otherwise start a jump as the new
    // one begins.
    _jumpInputTime = -1;
    ResetJump();
  });
  _isSetup = true;
}

void CarrierJump::SwipeUp() {
  EndlessRunnerController* controller = _controller.Get();
  if (!controller || !controller->CanMove()) return;
  // Recorded before the check for a running jump, since that is how a swipe made in the air is
  // remembered.
  _jumpInputTime = GetEngine().GetTime().time;
  if (_isJumping) return;
  // Duration follows from speed so that a jump covers a set length of road: a distance of 6 at
  // speed 3 lasts 2 seconds. The floor of 0.01 keeps a standstill from dividing by zero.
  _jumpDuration = _jumpDistance / std::max(0.01f, controller->LevelSpeed());
  Jump();
}

void CarrierJump::Jump() {
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayJumpSfx();
  _isJumping = true;
  _jumpTimeElapsed = 0;
  // Raised once the jump's state is set, so subscribers such as CarrierCollider's landing check
  // see a jump already under way.
  OnJump.Raise();
}

void CarrierJump::Update() {
  EndlessRunnerController* controller = _controller.Get();
  if (!_isSetup || !controller) return;
  const double now = GetEngine().GetTime().time;
  if (!_isJumping && _jumpInputTime > 0 && now < _jumpInputTime + _jumpBufferTime && controller->CanMove()) Jump();
  if (!_isJumping) return;
  // Landing takes a frame of its own: the pose is reset here and a buffered swipe starts its jump
  // on the next Update at the earliest.
  if (_jumpTimeElapsed > _jumpDuration) {
    if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayDownSfx();
    ResetJump();
    return;
  }
  const float t = _jumpDuration > 0 ? _jumpTimeElapsed / _jumpDuration : 1.f;
  _height = _jumpAnimationCurve.Evaluate(t);
  Object& graphics = *_carrierGraphics;
  graphics.SetLocalScale({1 + _jumpScale.x * _height, 1 + _jumpScale.y * _height});
  const glm::vec3 at = graphics.LocalPosition();
  graphics.SetLocalPosition({at.x, at.y, -_jumpScale.x * _height});
  if (Object* shadow = _shadow.Get()) {
    const float shrink = 1 - _jumpScale.x * _height * _shadowScale;
    shadow->SetLocalScale({shrink, shrink});
    const glm::vec3 s = shadow->LocalPosition();
    // Offset from the recorded start y rather than the current one, so the displacement doesn't
    // build up from frame to frame.
    shadow->SetLocalPosition({s.x, _shadowStartPosition.y - _jumpScale.x * _height * _shadowDisplacement, s.z});
  }
  _jumpTimeElapsed += GetEngine().GetTime().deltaTime;
}

void CarrierJump::ResetJump() {
  _carrierGraphics->SetLocalScale({1, 1});
  _carrierGraphics->SetLocalPosition(_startPosition);
  if (Object* shadow = _shadow.Get()) {
    shadow->SetLocalScale({1, 1});
    shadow->SetLocalPosition(_shadowStartPosition);
  }
  _jumpTimeElapsed = 0;
  _height = 0;
  _isJumping = false;
}

}  // namespace bw

// Lane changes between the anchors, the run's start in the middle lane, and the drive off at a win.
#include "runner/CarrierMovement.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "presentation/input/SwipeInput.h"
#include "runner/CarrierRotateAnimation.h"
#include "runner/CarrierWinAnimation.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

// Tracks a current and a target lane index, which are equal while the carrier is at rest. A swipe
// changes only the target, Update then slides the object between the two anchors frame by frame,
// and ResetPosition ends the change by making the indices equal and zeroing the clock. Setup has
// to come first: without a controller, Steer and Update return at once.
BW_COMPONENT(CarrierMovement, "CarrierMovement");

void CarrierMovement::Describe(Fields& fields) {
  fields("_displacementDuration", _displacementDuration);
  fields("_carrierRotateAnimation", _carrierRotateAnimation);
  fields("_carrierWinAnimation", _carrierWinAnimation);
}

void CarrierMovement::Setup(EndlessRunnerController& controller, SwipeInput& swipeInput, std::vector<Object*> lanes) {
  _controller.Reset(&controller);
  _carrierPositions.clear();
  for (Object* lane : lanes) _carrierPositions.emplace_back(lane);
  // Index 1 is the middle of three lanes. An empty list is tolerated, but a list of one lane would
  // make at(1) throw in ResetPosition.
  _carrierTargetPosition = 1;
  ResetPosition();
  swipeInput.OnSwipeLeft.Subscribe(*this, &CarrierMovement::SwipeLeft);
  swipeInput.OnSwipeRight.Subscribe(*this, &CarrierMovement::SwipeRight);
  controller.OnStartGame.Subscribe(*this, [this] {
    // A run may start while the last one's lane change is unfinished, so the target goes back to 1
    // first and ResetPosition below then copies it to the current lane.
    _carrierTargetPosition = 1;
    if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayRunSfx();
    if (_carrierRotateAnimation) _carrierRotateAnimation->Straighten();
    ResetPosition();
  });
  controller.OnWinAnimation.Subscribe(*this, [this] {
    EndlessRunnerController* c = _controller.Get();
    // The target lane counts, not the current one, so a win halfway through a change still drives
    // off along the lane being entered. CanMove is false in this state, so Update no longer sets
    // the position.
    Object* lane =
        _carrierPositions.empty() ? nullptr : _carrierPositions.at(static_cast<size_t>(_carrierTargetPosition)).Get();
    if (!c || !lane) return;
    if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayVictorySfx();
    if (_carrierWinAnimation) _carrierWinAnimation->WinAnimation(*c, lane->Position().x);
  });
}

void CarrierMovement::SwipeLeft() { Steer(-1); }
void CarrierMovement::SwipeRight() { Steer(+1); }

void CarrierMovement::Steer(int direction) {
  EndlessRunnerController* controller = _controller.Get();
  // A swipe during a lane change is dropped, not queued.
  if (!controller || !controller->CanMove() || _carrierCurrentPosition != _carrierTargetPosition) return;
  const int target = _carrierCurrentPosition + direction;
  if (target < 0 || target >= static_cast<int>(_carrierPositions.size())) return;
  _carrierTargetPosition = target;
  if (_carrierRotateAnimation) _carrierRotateAnimation->StartAnimation(_displacementDuration, direction);
}

void CarrierMovement::Update() {
  EndlessRunnerController* controller = _controller.Get();
  if (!controller || !controller->CanMove() || _carrierCurrentPosition == _carrierTargetPosition) return;
  if (_movementTimeElapsed < _displacementDuration) {
    Object* from = _carrierPositions.at(static_cast<size_t>(_carrierCurrentPosition)).Get();
    Object* to = _carrierPositions.at(static_cast<size_t>(_carrierTargetPosition)).Get();
    if (!from || !to) return;
    // At 0.09 s of the default 0.18 s, t is 0.5 and the carrier is midway. The time is added after
    // placing, so the exact arrival is left to ResetPosition. A zero duration never reaches this
    // division.
    const float t = std::clamp(_movementTimeElapsed / _displacementDuration, 0.f, 1.f);
    GetObject().SetPosition(from->Position() + (to->Position() - from->Position()) * t);
    _movementTimeElapsed += GetEngine().GetTime().deltaTime;
  } else {
    ResetPosition();
  }
}

void CarrierMovement::ResetPosition() {
  _carrierCurrentPosition = _carrierTargetPosition;
  if (!_carrierPositions.empty())
    if (Object* lane = _carrierPositions.at(static_cast<size_t>(_carrierTargetPosition)).Get())
      GetObject().SetPosition(lane->Position());
  _movementTimeElapsed = 0;
}

}  // namespace bw

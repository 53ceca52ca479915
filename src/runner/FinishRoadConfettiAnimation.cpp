// The finish's confetti on the carrier's arrival.
#include "runner/FinishRoadConfettiAnimation.h"

#include "runner/CarrierCollider.h"
#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

// Compares the carrier's box with the finish trigger on every update and switches the particles on
// at the moment they first overlap. Setup hides the particles and listens for the end of the run,
// which hides them again; Dispose drops both the listener and the controller, after which Update
// does nothing.
BW_COMPONENT(FinishRoadConfettiAnimation, "FinishRoadConfettiAnimation");

void FinishRoadConfettiAnimation::Setup(EndlessRunnerController& controller) {
  _endlessRunnerController.Reset(&controller);
  _particleSystem->GetObject().SetActive(false);
  controller.OnEndGame.Subscribe(*this, [this] {
    _particleSystem->GetObject().SetActive(false);
    _inside = false;
  });
}

void FinishRoadConfettiAnimation::Dispose() {
  if (EndlessRunnerController* controller = _endlessRunnerController.Get()) controller->OnEndGame.UnsubscribeAll(this);
  _endlessRunnerController.Reset();
}

void FinishRoadConfettiAnimation::Update() {
  EndlessRunnerController* controller = _endlessRunnerController.Get();
  CarrierJump* carrier = controller ? controller->Carrier() : nullptr;
  auto* collider = carrier ? carrier->GetObject().GetComponent<CarrierCollider>() : nullptr;
  if (!collider) return;
  const Rect a = collider->Box().WorldBounds();
  const Rect b = _trigger->WorldBounds();
  // The boxes are apart if one ends before the other begins on either axis. Touching edges count
  // as inside: a.max.x of 5 against b.min.x of 5 is not less.
  const bool inside = !(a.max.x < b.min.x || a.min.x > b.max.x || a.max.y < b.min.y || a.min.y > b.max.y);
  // Entering, not staying, starts it.
  if (inside && !_inside) _particleSystem->GetObject().SetActive(true);
  _inside = inside;
}

}  // namespace bw

// Contacts with obstacles and items, and the landing check of every jump.
#include "runner/CarrierCollider.h"

#include "engine/input/Physics2D.h"
#include "runner/CarrierCollideAnimation.h"
#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerHazard.h"

namespace bw {

// Sorts the carrier's contacts by obstacle or item and by whether the carrier is in the air.
// CarrierJump's OnJump leads to PredictLanding, which marks hazards at the landing place;
// OnTriggerStay later consults that mark when an airborne carrier meets an obstacle.
BW_COMPONENT(CarrierCollider, "CarrierCollider");

void CarrierCollider::Setup(EndlessRunnerSettings& settings, CarrierJump& carrierJump) {
  _endlessRunnerSettings = &settings;
  _carrierJump.Reset(&carrierJump);
  _carrierCollideAnimation->Setup(settings);
  carrierJump.OnJump.Subscribe(*this, &CarrierCollider::PredictLanding);
}

void CarrierCollider::PredictLanding() {
  CarrierJump* jump = _carrierJump.Get();
  if (!jump) return;
  const BoxCollider2D& box = *_boxCollider;
  // The landing row lies one jump ahead of the box's centre: a centre at y 2 and a jump of 3 test
  // y 5. The cast is centred on x 0 and 12 wide, so it spans -6 to 6 whatever the carrier's own x.
  const float y = box.GetObject().Position().y + box.Offset().y + jump->JumpDistance();
  for (const RaycastHit2D& hit :
       Physics2D::BoxCastAll(GetEngine(), {0, y}, {RoadAnchorSize, box.Size().y}, {0, 0}, 0)) {
    if (auto* hazard = hit.collider->GetObject().GetComponent<EndlessRunnerHazard>()) hazard->SetUnavoidable();
  }
}

void CarrierCollider::OnTriggerStay(EndlessRunnerWorldBehaviour& other) {
  IEndlessRunnerInteractableObject* object = other.Interactable();
  EndlessRunnerController* controller = _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
  CarrierJump* jump = _carrierJump.Get();
  if (!object || !controller || !jump || !controller->CanMove()) return;
  const bool airborne = jump->IsAirborne();
  if (object->IsObstacle() && !_isCollide) {
    if (object->IsAvoidable() && airborne) return;
    // Set before the animation starts and cleared by its callback, so contact on later steps can't
    // start a second crash meanwhile.
    _isCollide = true;
    _carrierCollideAnimation->CollideAnimation([this] { _isCollide = false; });
    object->Interact(*controller);
    return;
  }
  if (airborne) return;
  object->Interact(*controller);
}

}  // namespace bw

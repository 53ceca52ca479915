// Obstacles on the road.
#include "runner/EndlessRunnerHazard.h"

#include <cmath>

#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

BW_COMPONENT(EndlessRunnerHazard, "EndlessRunnerHazard");
BW_COMPONENT(EndlessRunnerBigHazard, "EndlessRunnerBigHazard");

void EndlessRunnerHazard::Describe(Fields& fields) { EndlessRunnerWorldBehaviour::Describe(fields); }

void EndlessRunnerHazard::Update() {
  CarrierJump* carrier = Carrier();
  if (!_isSetup || !carrier || _isJumped || !IsAvoidable()) return;
  const glm::vec3 carrierAt = carrier->GetObject().Position();
  SetDepth(GetObject().Position().y > carrierAt.y ? DefaultPosition : BackPosition());
  // The carrier's root stays on the ground; only its picture rises in a jump.
  const glm::vec3 at = GetObject().Position();
  if (std::abs(at.x - carrierAt.x) < TOLERANCE && std::abs(at.y - carrierAt.y) < TOLERANCE) {
    _isJumped = std::abs(at.z - carrierAt.z) < JUMP_TOLERANCE;
    if (_isJumped) SetDepth(DefaultPosition);
  } else {
    _isJumped = false;
  }
}

// Nearer than a grounded carrier, yet farther than one in the air above the ground distance.
float EndlessRunnerHazard::BackPosition() const {
  CarrierJump* carrier = Carrier();
  return carrier ? -carrier->GroundedDistance() : 0.f;
}

void EndlessRunnerHazard::SetDepth(float z) {
  const glm::vec3 at = GetObject().Position();
  if (at.z != z) GetObject().SetPosition({at.x, at.y, z});
}

void EndlessRunnerHazard::Interact(EndlessRunnerController& controller) {
  controller.CollideGame();
  SetDepth(DefaultPosition);
}

void EndlessRunnerHazard::ResetAvoidable() {
  _isJumped = false;
  _isAvoidable = true;
  SetDepth(DefaultPosition);
}

}  // namespace bw

// Obstacles on the road.
#include "runner/EndlessRunnerHazard.h"

#include <cmath>

#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

BW_COMPONENT(EndlessRunnerHazard, "EndlessRunnerHazard");
BW_COMPONENT(EndlessRunnerBigHazard, "EndlessRunnerBigHazard");

void EndlessRunnerHazard::Describe(Fields& fields) {
  EndlessRunnerWorldBehaviour::Describe(fields);
  fields("_renderers", _renderers);
  fields("_behindOrder", _behindOrder);
  fields("_frontOrder", _frontOrder);
}

void EndlessRunnerHazard::Update() {
  CarrierJump* carrier = Carrier();
  if (!_isSetup || !carrier || _isJumped || !IsAvoidable()) return;
  const glm::vec3 at = GetObject().Position();
  const glm::vec3 carrierAt = carrier->GetObject().Position();
  SetDepth(at.y > carrierAt.y);
  if (std::abs(at.x - carrierAt.x) < TOLERANCE && std::abs(at.y - carrierAt.y) < TOLERANCE) {
    _isJumped = carrier->IsAirborne();
    if (_isJumped) SetDepth(true);
  } else {
    _isJumped = false;
  }
}

void EndlessRunnerHazard::SetDepth(bool behind) {
  for (auto& renderer : _renderers)
    if (renderer) renderer->SetSortingOrder(behind ? _behindOrder : _frontOrder);
}

void EndlessRunnerHazard::Interact(EndlessRunnerController& controller) {
  controller.CollideGame();
  SetDepth(true);
}

void EndlessRunnerHazard::ResetAvoidable() {
  _isJumped = false;
  _isAvoidable = true;
  SetDepth(true);
}

}  // namespace bw

// The carrier's trigger box: what it meets on the road each step decides a crash, a jumped obstacle or a
// collected item; each jump marks the obstacles where it will land as unavoidable.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/input/BoxCollider2D.h"
#include "framework/behaviours/Behaviours.h"
#include "runner/CarrierCollideAnimation.h"

namespace bw {

class EndlessRunnerSettings;
class EndlessRunnerWorldBehaviour;
class CarrierJump;
class CarrierCollideAnimation;

class CarrierCollider : public WorldBehaviour {
 public:
  static constexpr float RoadAnchorSize = 12.0f;
  void Describe(Fields& fields) override {
    fields.Required("_carrierCollideAnimation", _carrierCollideAnimation);
    fields.Required("_boxCollider", _boxCollider);
  }
  void Setup(EndlessRunnerSettings& settings, CarrierJump& carrierJump);
  BoxCollider2D& Box() const { return *_boxCollider; }
  bool IsColliding() const { return _isCollide; }
  // One physics step of contact with a road object whose box overlaps the carrier's.
  void OnTriggerStay(EndlessRunnerWorldBehaviour& other);

 private:
  void PredictLanding();
  Ref<CarrierCollideAnimation> _carrierCollideAnimation;
  Ref<BoxCollider2D> _boxCollider;
  bool _isCollide = false;
  Handle<CarrierJump> _carrierJump;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw

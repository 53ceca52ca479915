// The objects the runner's road carries (obstacles and items), their contract with the carrier, and the pool
// that lends them to the road's tiles.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/input/BoxCollider2D.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/pools/ObjectPool.h"

namespace bw {

class EndlessRunnerController;
class EndlessRunnerSettings;
class CarrierJump;

class IEndlessRunnerInteractableObject {
 public:
  virtual ~IEndlessRunnerInteractableObject() = default;
  virtual void Interact(EndlessRunnerController& controller) = 0;
  virtual bool IsObstacle() const = 0;
  virtual bool IsAvoidable() const = 0;
};

class EndlessRunnerWorldBehaviour : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override { fields("_boxCollider", _boxCollider); }
  // Placed on a tile: the first time it learns the carrier; every time it shows.
  void Setup(EndlessRunnerSettings& settings);
  // Before it goes back to its pool: ready to meet the carrier again.
  virtual void ResetAvoidable() {}
  // The trigger box the carrier meets, or none.
  BoxCollider2D* Collider() const { return _boxCollider.Get(); }
  virtual IEndlessRunnerInteractableObject* Interactable() { return nullptr; }

 protected:
  CarrierJump* Carrier() const { return _carrier.Get(); }
  bool _isSetup = false;

 private:
  Handle<CarrierJump> _carrier;
  Ref<BoxCollider2D> _boxCollider;
};

class EndlessRunnerObjectPool : public WorldObjectPool<EndlessRunnerWorldBehaviour> {};

}  // namespace bw

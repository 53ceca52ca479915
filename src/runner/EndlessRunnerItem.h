// The road's items: collected once, on the ground, with a burst; a common and a rare kind, each with its sound
// and mission.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "runner/EndlessRunnerWorldBehaviour.h"

namespace bw {

class EndlessRunnerItem : public EndlessRunnerWorldBehaviour, public IEndlessRunnerInteractableObject {
 public:
  void Describe(Fields& fields) override;
  void ResetAvoidable() override;
  bool IsObstacle() const override { return false; }
  bool IsAvoidable() const override { return true; }
  IEndlessRunnerInteractableObject* Interactable() override { return this; }
  bool CanInteract() const { return _canInteract; }

 protected:
  void Start() override;
  // True the first time only: the carrier touches an item over several steps.
  bool Collect();

 private:
  Ref<ParticleSystem> _particleSystem;
  Ref<Object> _halo;
  Ref<SpriteRenderer> _spriteRenderer;
  bool _canInteract = true;
};

class EndlessRunnerCommonItem : public EndlessRunnerItem {
 public:
  void Interact(EndlessRunnerController& controller) override;
};

class EndlessRunnerRareItem : public EndlessRunnerItem {
 public:
  void Interact(EndlessRunnerController& controller) override;
};

}  // namespace bw

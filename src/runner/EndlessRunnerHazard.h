// The road's obstacles: a small one that a jump clears (unless it lies where the jump lands) and a big one that
// always ends the run. Each draws behind the carrier while it is ahead of it or jumped over, in front otherwise.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "runner/EndlessRunnerWorldBehaviour.h"

namespace bw {

class EndlessRunnerHazard : public EndlessRunnerWorldBehaviour, public IEndlessRunnerInteractableObject {
 public:
  static constexpr float TOLERANCE = 1.5f;
  void Describe(Fields& fields) override;
  void ResetAvoidable() override;
  void Interact(EndlessRunnerController& controller) override;
  bool IsObstacle() const override { return true; }
  bool IsAvoidable() const override { return _isAvoidable; }
  IEndlessRunnerInteractableObject* Interactable() override { return this; }
  void SetUnavoidable() { _isAvoidable = false; }
  bool IsJumped() const { return _isJumped; }

 protected:
  void Update() override;

 private:
  void SetDepth(bool behind);
  std::vector<Ref<SpriteRenderer>> _renderers;
  int _behindOrder = 5;
  int _frontOrder = 15;
  bool _isJumped = false;
  // Starts avoidable: only a landing prediction takes that away.
  bool _isAvoidable = true;
};

class EndlessRunnerBigHazard : public EndlessRunnerHazard {
 public:
  bool IsAvoidable() const override { return false; }
};

}  // namespace bw

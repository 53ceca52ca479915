// The road's obstacles: a small one that a jump clears (unless it lies where the jump lands) and a big one that
// always ends the run. Its world depth puts it behind the carrier while it is ahead of it or jumped over, and in
// front of a grounded carrier once it has passed beside it.
#pragma once
#include "engine/assets/Asset.h"
#include "runner/EndlessRunnerWorldBehaviour.h"

namespace bw {

class EndlessRunnerHazard : public EndlessRunnerWorldBehaviour, public IEndlessRunnerInteractableObject {
 public:
  static constexpr float TOLERANCE = 1.5f;
  static constexpr float JUMP_TOLERANCE = 0.1f;
  // World z behind the carrier, whose grounded depth is 0.
  static constexpr float DefaultPosition = 0.1f;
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
  void SetDepth(float z);
  float BackPosition() const;
  bool _isJumped = false;
  // Starts avoidable: only a landing prediction takes that away.
  bool _isAvoidable = true;
};

class EndlessRunnerBigHazard : public EndlessRunnerHazard {
 public:
  bool IsAvoidable() const override { return false; }
};

}  // namespace bw

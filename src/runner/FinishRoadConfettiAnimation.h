// The finish tile's confetti: it bursts when the carrier drives into the finish and stops when the run ends.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerController;

class FinishRoadConfettiAnimation : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_particleSystem", _particleSystem);
    fields.Required("_trigger", _trigger);
  }
  void Setup(EndlessRunnerController& controller);
  void Dispose();
  bool Playing() const { return _particleSystem && _particleSystem->GetObject().ActiveSelf(); }

 protected:
  void Update() override;

 private:
  Ref<ParticleSystem> _particleSystem;
  Ref<BoxCollider2D> _trigger;
  Handle<EndlessRunnerController> _endlessRunnerController;
  bool _inside = false;
};

}  // namespace bw

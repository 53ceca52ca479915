// Completes once the restaurant's bridge is bought: at once when it already is, else on its purchase; it waits
// for the bridge module's initialisation when started before it. Authored in settings only.
#pragma once
#include <memory>

#include "primitives/holders/Blocks.h"
#include "production/bridge/BridgeModule.h"

namespace bw {

class BridgeUnlockedCondition : public ICondition {
 public:
  BridgeUnlockedCondition() = default;
  explicit BridgeUnlockedCondition(BridgeModule* module) { _bridgeModule.Set(module); }
  void Describe(Fields& f) override { f.Required("_bridgeModule", _bridgeModule); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  BridgeModule* GetBridgeModule() const { return _bridgeModule.Get(); }

  AssetRef<BridgeModule> _bridgeModule;
};

class BridgeUnlockedConditionController : public ConditionControllerBase {
 public:
  explicit BridgeUnlockedConditionController(BridgeUnlockedCondition& condition) : _condition(condition) {}
  ~BridgeUnlockedConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override;
  void Dispose() override;

 private:
  void Init();
  BridgeUnlockedCondition& _condition;
  bool _completed = false;
  double _completeValue = 1;
  double _progress = 0;
  Subscription _initialize, _unlock;
};

}  // namespace bw

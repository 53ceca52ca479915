// ModuleInitializedCondition: a condition that completes when a given module has been initialised.
#pragma once
#include "framework/modules/Module.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

// Completes when a given module has been initialised.
class ModuleInitializedCondition : public ICondition {
 public:
  ModuleInitializedCondition() = default;
  explicit ModuleInitializedCondition(Module* module) { _module.Set(module); }
  void Describe(Fields& fields) override { BlockFields{fields}.Required("_module", "module", _module); }
  Module* GetModule() const { return _module.Get(); }
  std::unique_ptr<IConditionController> GetController() override;
  // Always throws std::logic_error, since progress comes from the module alone.
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;

 private:
  AssetRef<Module> _module;
};

// Start answers true for a module already initialised; otherwise it subscribes to the module,
// whose event then raises OnProgress and OnComplete once.
class ModuleInitializedConditionController : public IConditionController {
 public:
  explicit ModuleInitializedConditionController(ModuleInitializedCondition& condition);
  ~ModuleInitializedConditionController() override;
  // Read from the module on each call, so nothing here can go stale; a null module gives 0.
  double Progress() const override { return _module && _module->IsInitialized() ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  // The exact comparison holds because Progress returns either 0 or 1.
  bool Check() override { return Progress() == 1; }
  bool Start() override;
  void Stop() override;
  // No progress is stored, so there is nothing to clear.
  void Reset() override {}
  void Dispose() override;

 private:
  void OnModuleInitialize();
  // Tested before each use: without a module the condition stays incomplete and Start subscribes
  // to nothing.
  Handle<Module> _module;
  Subscription _subscription;
};

}  // namespace bw

// ModuleInitializedCondition: a condition that completes when a given module has been initialised.
#pragma once
#include "framework/modules/Module.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

// The condition's config structure: the watched module by its asset name, found again in a modules manager.
struct ModuleInitializedConditionConfig : Describable {
  std::string module;
  void Describe(Fields& fields) override { fields("module", module); }
  std::unique_ptr<ICondition> Get(ModulesManager* manager) const;
  // The structure that carries this condition (the primitives wrap it in their config holders).
  static ModuleInitializedConditionConfig From(const class ModuleInitializedCondition& condition);
};

// Completes when a given module has been initialised.
class ModuleInitializedCondition : public ICondition {
 public:
  ModuleInitializedCondition() = default;
  explicit ModuleInitializedCondition(Module* module) { _module.Set(module); }
  void Describe(Fields& fields) override { fields.Required("_module", _module); }
  Module* GetModule() const { return _module.Get(); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;

 private:
  AssetRef<Module> _module;
};

class ModuleInitializedConditionController : public IConditionController {
 public:
  explicit ModuleInitializedConditionController(ModuleInitializedCondition& condition);
  ~ModuleInitializedConditionController() override;
  double Progress() const override { return _module && _module->IsInitialized() ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  bool Check() override { return Progress() == 1; }
  bool Start() override;
  void Stop() override;
  void Reset() override {}
  void Dispose() override;

 private:
  void OnModuleInitialize();
  Handle<Module> _module;
  Subscription _subscription;
};

}  // namespace bw

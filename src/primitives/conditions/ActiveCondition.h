// Scene components that gate a widget on any condition: ActiveCondition shows its object once the condition
// completes; EnableButtonCondition makes its button clickable only then.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class ActiveCondition : public Component {
 public:
  void Describe(Fields& f) override {
    f.Required("_modulesManager", _modulesManager);
    f("_enableCondition", _enableCondition);
    f("_autoInit", _autoInit);
  }
  Event<ActiveCondition&> OnActive;
  Event<ActiveCondition&> OnInitialize;
  bool Initialized() const { return _initialized; }
  bool Active() const { return _active; }
  void SetCondition(std::unique_ptr<ICondition> condition) { _enableCondition = std::move(condition); }
  void SetModulesManager(ModulesManager* manager) { _modulesManager.Set(manager); }
  void WaitForModulesManagerLoad(ModulesManager* manager);
  void Init();
  bool _autoInit = true;

 private:
  void Start() override;
  void OnDestroy() override;
  void Completed(IConditionController& controller);
  AssetRef<ModulesManager> _modulesManager;
  std::unique_ptr<ICondition> _enableCondition;
  std::unique_ptr<IConditionController> _conditionController;
  Subscription _waiting;
  bool _active = false;
  bool _initialized = false;
};

}  // namespace bw

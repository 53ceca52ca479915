// Makes the button on its object clickable only once a condition completes.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/holders/Blocks.h"

namespace bw {

// Owns a condition and its controller and switches the button with their result. Start begins the
// wait by itself unless `_autoInit` is off; then another object has to call Init.
class EnableButtonCondition : public Component {
 public:
  void Describe(Fields& f) override {
    f.Required("_modulesManager", _modulesManager);
    f("_enableCondition", _enableCondition);
    f("_autoInit", _autoInit);
  }
  // Takes effect at the next Init, which makes the controller from it.
  void SetCondition(std::unique_ptr<ICondition> condition) { _enableCondition = std::move(condition); }
  void Init();
  void Init(ModulesManager* manager);
  bool _autoInit = true;

 private:
  void Start() override;
  void OnDestroy() override;
  void SetInteractable(bool interactable);
  AssetRef<ModulesManager> _modulesManager;
  std::unique_ptr<ICondition> _enableCondition;
  std::unique_ptr<IConditionController> _conditionController;
  // The pending wait for the modules; its callback captures this component, so OnDestroy removes
  // it.
  Subscription _waiting;
};

}  // namespace bw

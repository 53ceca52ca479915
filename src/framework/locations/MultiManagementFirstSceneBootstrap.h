// The first scene's bootstrap: once per run it loads the first module list, then the scene descriptor of the
// saved current location, and hands both to the scene provider.
#pragma once
#include "engine/scene/Component.h"
#include "framework/locations/MultiManagementModule.h"

namespace bw {

class MultiManagementFirstSceneBootstrap : public Component {
 public:
  static constexpr const char* kScenePrefix = "Restaurant";
  void Describe(Fields& fields) override;
  void SetLists(ModulesManager* manager, MultiManagementModule* locations) {
    _modulesManager.Set(manager);
    _firstSceneMultiManagementModule.Set(locations);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void LoadStartScene();

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _firstSceneMultiManagementModule;
  Subscription _providerSetup, _loadComplete;
};

}  // namespace bw

// Start-up from the first scene.
#include "framework/locations/MultiManagementFirstSceneBootstrap.h"

#include "framework/assets/AssetsHelper.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

// Chains the start-up in stages: the asset provider must be set up, then the module list loads,
// then the descriptor of the current location's scene is fetched and passed on with that list.
// Each stage starts the next from a subscription or callback, so none runs before its input
// exists. The boot flag in ScenesManager gates the chain, and a component started after it is
// cleared does nothing.
BW_COMPONENT(MultiManagementFirstSceneBootstrap, "MultiManagementFirstSceneBootstrap");

void MultiManagementFirstSceneBootstrap::Describe(Fields& fields) {
  fields.Required("_modulesManager", _modulesManager);
  fields.Required("_firstSceneMultiManagementModule", _firstSceneMultiManagementModule);
}

void MultiManagementFirstSceneBootstrap::Start() {
  if (!GetEngine().Service<ScenesManager>().boot) return;
  auto& provider = GetEngine().Service<AssetsHelper>().AssetLoadProvider();
  if (provider.IsSetup()) {
    Initialize();
    return;
  }
  _providerSetup = provider.OnSetup.Subscribe(*this, [this] {
    _providerSetup.Remove();
    Initialize();
  });
}

void MultiManagementFirstSceneBootstrap::Initialize() {
  ModulesManager* manager = _modulesManager.Get();
  if (!manager) return;
  _loadComplete = manager->OnLoadComplete.Subscribe(*this, [this] {
    LoadStartScene();
    _loadComplete.Remove();
  });
  // The subscription above comes first, so a load that completes inside this call is still
  // noticed.
  manager->Load(GetEngine());
  GetEngine().Service<ScenesManager>().boot = false;
}

void MultiManagementFirstSceneBootstrap::LoadStartScene() {
  auto* locations = _firstSceneMultiManagementModule.Get();
  // Index 0 stands in when the list brought no controller. With a saved index of 2 the request
  // below is for "Restaurant2".
  const int index = locations && locations->Controller() ? locations->Controller()->CurrentLocationIndex() : 0;
  auto& assets = GetEngine().Service<AssetsHelper>();
  // The first list outlives this component's scene: the provider holds it from here.
  Handle<ModulesManager> manager(_modulesManager.Get());
  // The callback uses this pointer and the handle instead of the component, which may be gone by
  // then.
  Engine* engine = &GetEngine();
  assets.GetObject<SceneInfoModel>(*this, kScenePrefix + std::to_string(index),
                                   [engine, manager](SceneInfoModel* descriptor) {
                                     if (!descriptor || !manager) return;
                                     auto& scenes = engine->Service<ScenesManager>();
                                     scenes.SetCurrentState(ESceneLoadState::LoadingScene);
                                     scenes.LoadFirstScene(descriptor->Get(), *manager);
                                     engine->Service<AssetsHelper>().ReleaseObject(descriptor);
                                   });
}

void MultiManagementFirstSceneBootstrap::OnDestroy() {
  _providerSetup.Remove();
  _loadComplete.Remove();
}

}  // namespace bw

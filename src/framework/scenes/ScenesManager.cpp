// The scene change sequence.
#include "framework/scenes/ScenesManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"
#include "engine/routines/Routine.h"
#include "engine/text/Fonts.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

BW_REGISTER_TYPE(Asset, SceneInfoModel, "SceneInfoModel");

void SceneInfoModel::Describe(Fields& fields) {
  fields("_sceneName", _sceneName);
  fields("_changeSceneView", _changeSceneView);
  fields("_loadingSceneName", _loadingSceneName);
}

ModulesManager* AddressSceneLoadProvider::CurrentModulesManager() const { return _currentModulesManager.Get(); }

void AddressSceneLoadProvider::SetCurrentModulesManager(ModulesManager* manager) {
  _currentModulesManager.Reset(manager);
}

void AddressSceneLoadProvider::ChangeState(ESceneLoadState state) {
  if (state == _state) return;
  _state = state;
  OnStateChange.Raise();
}

void AddressSceneLoadProvider::Drop() {
  _progressRoutine.Stop();
  // Every later step of a change (the subscriptions, delays and loads it waits on) belongs to this owner.
  EndLife();
}

void AddressSceneLoadProvider::LoadFirstScene(const SceneInfo& scene, ModulesManager& manager) {
  if (_engine.TearingDown()) return;
  _changing = true;
  ChangeState(ESceneLoadState::LoadingScene);
  _currentModulesManager.Reset(&manager);
  LoadScene(scene, true, true);
}

bool AddressSceneLoadProvider::ChangeScene(const SceneInfo& scene) {
  // While the old scene is still live a second change would unload lists twice or load two scenes.
  if (_changing || _engine.TearingDown()) return false;
  _changing = true;
  OnBeforeSceneChange.Raise(scene);
  ChangeState(ESceneLoadState::LoadingScene);
  _engine.Service<AssetsHelper>().CancelAllOperations();
  if (scene.ChangeSceneMode != EChangeSceneView::LoadingScene) {
    LoadScene(scene, true, true);
    return true;
  }
  auto loadTarget = [this, scene, watch = Watch()](Scene* loading) {
    if (!watch.Alive() || !loading) return;
    _previousSceneInstance = _currentSceneInstance;
    _currentSceneInstance.Reset(loading);
    _betweenScenes = true;
    LoadScene(scene, true, true);
  };
  auto loadLoading = [this, scene, loadTarget] {
    _loaded = false;
    _engine.LoadScene(scene.LoadingSceneName, SceneLoadMode::Additive, loadTarget);
  };
  // Unloading starts in the next frame: a change asked for outside a frame must not unload under the caller.
  _engine.Post([this, loadLoading, watch = Watch()] {
    if (!watch.Alive()) return;
    if (Scene* current = _currentSceneInstance.Get()) {
      _engine.UnloadScene(*current, [watch, loadLoading] {
        if (watch.Alive()) loadLoading();
      });
    } else {
      loadLoading();
    }
  });
  return true;
}

void AddressSceneLoadProvider::LoadScene(const SceneInfo& scene, bool allowSceneActivation, bool unloadPreviousScene) {
  auto& assets = _engine.Service<AssetsHelper>();
  const std::string address = scene.SceneName + "Modules";
  assets.GetObject<ModulesManager>(
      *this, address, [this, scene, allowSceneActivation, unloadPreviousScene](ModulesManager* manager) {
        if (!manager) return;  // the asset store reported it; the change stops here
        ModulesManager* previous = _currentModulesManager.Get();
        _currentModulesManager.Reset(manager);
        if (previous) previous->Unload(*manager);
        if (std::exchange(_betweenScenes, false)) ReleaseSceneLeftBehind(scene);
        _loaded = false;
        _previousGameSceneInfo = _currentSceneInfo;
        _currentSceneInfo = scene;
        _progressRoutine.Stop();
        _progressRoutine = _engine.Service<Routines>().Every(
            *this, 0.1, [this] { OnSceneLoadProgress.Raise(Progress()); }, TimeKind::Real);
        _engine.LoadScene(scene.SceneName, SceneLoadMode::Additive,
                          [this, watch = Watch(), allowSceneActivation, unloadPreviousScene](Scene* loaded) {
                            if (!watch.Alive() || !loaded) return;
                            _loaded = true;
                            _previousSceneInstance = _currentSceneInstance;
                            _currentSceneInstance.Reset(loaded);
                            if (allowSceneActivation) ActivateScene(unloadPreviousScene, {});
                          });
      });
}

namespace {
// What content or code names that the sprite loader draws ahead.
bool NamesPicture(const Assets& assets, const std::string& value) { return SpriteLoader::NamesPicture(assets, value); }
// The same, with the entries that a typed loader reads (a currency's icon at its own size): only what is in memory
// as a picture is held, so an entry of another loader's costs nothing.
bool MayNamePicture(const Assets& assets, const std::string& value) {
  return NamesPicture(assets, value) || (assets.HasEntry(value) && assets.EntryType(value).empty());
}
}  // namespace

void AddressSceneLoadProvider::ReleaseSceneLeftBehind(const SceneInfo& next) {
  // Only the loading view stands now: the scene before's pictures, the popups' held ahead for it and its texts'
  // glyphs leave memory before the next scene's are made, so two restaurants' never stand in the atlas together,
  // and what stays is packed into one corner of the page, so the next restaurant's fill the page from there.
  // Pictures the next scene shows as well (the HUD's chrome, the shared look) or its popups do are held across,
  // not read back.
  LetGoOfHeldAcross();
  if (auto* assets = _engine.TryService<Assets>()) {
    assets->StopWarming();
    std::vector<std::string> named = assets->SceneValues(
        next.SceneName, [assets](const std::string& value) { return MayNamePicture(*assets, value); });
    for (std::string& popups : assets->NamedTemplateReferences(next.SceneName, "sprite"))
      named.push_back(std::move(popups));
    for (Asset* held : assets->HoldLoaded(named, typeid(Sprite))) _heldAcross.emplace_back(held);
  }
  _engine.Service<AssetsHelper>().UnloadUnusedAssets();
  if (auto* fonts = _engine.TryService<Fonts>()) fonts->StartOver();
  if (auto* atlas = _engine.TryService<Atlas>()) atlas->Compact();
}

void AddressSceneLoadProvider::LetGoOfHeldAcross() {
  for (Handle<Asset>& held : _heldAcross)
    if (held) ReleaseAsset(held.Get());
  _heldAcross.clear();
}

void AddressSceneLoadProvider::ActivateScene(bool unloadPreviousScene, std::function<void()>) {
  if (_engine.TearingDown()) return;
  if (Scene* current = _currentSceneInstance.Get()) {
    if (!_currentActiveScene) _currentActiveScene.Reset(&_engine.ActiveScene());
    _previousActiveScene = _currentActiveScene;
    _currentActiveScene.Reset(current);
    _engine.SetActiveScene(*current);
  }
  _unloadPreviousScene = unloadPreviousScene;
  if (unloadPreviousScene)
    _unloadSceneInstance = _previousSceneInstance ? _previousSceneInstance : _previousActiveScene;
  _loadComplete.Remove();
  if (auto* manager = _currentModulesManager.Get())
    _loadComplete = manager->OnLoadComplete.Subscribe(*this, [this] { OnModulesLoaded(); });
  _progressRoutine.Stop();
  OnSceneChange.Raise();
  ChangeState(ESceneLoadState::LoadingModules);
  if (auto* manager = _currentModulesManager.Get()) manager->Load(_engine);
}

void AddressSceneLoadProvider::OnModulesLoaded() {
  _loadComplete.Remove();
  _engine.Service<Routines>().Delay(*this, 0.1, [this] {
    auto& assets = _engine.Service<AssetsHelper>();
    if (assets.AssetLoadOperations().empty()) {
      EndChange();
      return;
    }
    _state = ESceneLoadState::LoadingAssets;  // no event: listeners watch the asset loader for this phase
    _operationComplete = assets.OnOperationComplete.Subscribe(*this, [this](AssetLoadOperation&) {
      if (!_engine.Service<AssetsHelper>().AssetLoadOperations().empty()) return;
      _operationComplete.Remove();
      EndChange();
    });
  });
}

void AddressSceneLoadProvider::EndChange() {
  if (_unloadPreviousScene) {
    UnloadPreviousScene();
    return;
  }
  OnBeforeSceneActive.Raise();
  Finish();
}

void AddressSceneLoadProvider::UnloadPreviousScene() {
  Scene* previous = _unloadSceneInstance.Get();
  OnBeforeSceneActive.Raise();
  if (!previous || previous == _currentSceneInstance.Get()) {
    Finish();
    return;
  }
  _engine.UnloadScene(*previous, [this, watch = Watch()] {
    if (watch.Alive()) Finish();
  });
}

std::vector<std::string> AddressSceneLoadProvider::PicturesDrawnAhead() const {
  auto* assets = _engine.TryService<Assets>();
  if (!assets) return {};
  const std::string& scene = _currentSceneInfo.SceneName;
  const std::vector<std::string> shown = assets->NamedTemplateReferences(scene, "sprite");
  std::vector<std::string> named =
      assets->NamedTemplateValues(scene, [assets](const std::string& value) { return NamesPicture(*assets, value); });
  std::erase_if(named,
                [&shown](const std::string& v) { return std::find(shown.begin(), shown.end(), v) != shown.end(); });
  return named;
}

void AddressSceneLoadProvider::Finish() {
  _changing = false;
  ChangeState(ESceneLoadState::Active);
  // The popups the scene names are made on a tap; their pictures are rasterised now, two a frame, not then.
  if (auto* assets = _engine.TryService<Assets>()) {
    std::vector<std::string> shown = assets->NamedTemplateReferences(_currentSceneInfo.SceneName, "sprite");
    // The pictures their code sets by names from content (a weekday's wheel, a chest) are drawn ahead too, but
    // into the disk cache only (the atlas would hold every day's and kind's at once), and only once the restaurant
    // has settled, so the drawing never competes with its start.
    _engine.Service<Routines>().Delay(
        *this, kPrefetchDelaySeconds,
        [this, assets, scene = _currentSceneInfo.SceneName] {
          auto* loader = _engine.TryService<SpriteLoader>();
          if (!loader || scene != _currentSceneInfo.SceneName) return;
          loader->Prefetch(*assets, PicturesDrawnAhead());
        },
        TimeKind::Real);
    assets->Warm(std::move(shown), typeid(Sprite), 2);
  }
  // The scene's objects and the warming hold what they use of it now; the rest goes at the next change, so what the
  // restaurant shows soon after it opens is not read back either.
  LetGoOfHeldAcross();
  OnSceneActive.Raise();
}

}  // namespace bw

// Scenes and scene changes: a scene is loaded beside the current one with its own module list, the previous list
// unloads its modules against the new one, the new list loads, pending assets finish and the old scene goes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"

namespace bw {

class ModulesManager;

enum class EChangeSceneView { Custom = 0, LoadingScene = 1 };
BW_ENUM_NAMES(EChangeSceneView, "Custom", "LoadingScene")
enum class ESceneLoadState { LoadingScene = 0, LoadingModules = 1, LoadingAssets = 2, Active = 3 };

struct SceneInfo {
  std::string SceneName;
  EChangeSceneView ChangeSceneMode = EChangeSceneView::Custom;
  std::string LoadingSceneName;
  bool IsValid() const { return !SceneName.empty(); }
};

// A scene's descriptor asset, named exactly like its scene.
class SceneInfoModel : public Asset {
 public:
  void Describe(Fields& fields) override;
  std::string SceneName() const { return _sceneName.empty() ? Address() : _sceneName; }
  SceneInfo Get() const { return {SceneName(), _changeSceneView, _loadingSceneName}; }
  // Descriptors made in code take their scene's name.
  void Set(std::string sceneName, EChangeSceneView view = EChangeSceneView::Custom, std::string loading = {}) {
    _sceneName = std::move(sceneName);
    _changeSceneView = view;
    _loadingSceneName = std::move(loading);
  }

 private:
  std::string _sceneName;
  EChangeSceneView _changeSceneView = EChangeSceneView::Custom;
  std::string _loadingSceneName;
};

class ISceneLoadProvider {
 public:
  virtual ~ISceneLoadProvider() = default;
  virtual ESceneLoadState State() const = 0;
  virtual const SceneInfo& PreviousScene() const = 0;
  virtual const SceneInfo& CurrentScene() const = 0;
  virtual ModulesManager* CurrentModulesManager() const = 0;
  virtual float Progress() const = 0;
  Event<const SceneInfo&> OnBeforeSceneChange;
  Event<float> OnSceneLoadProgress;
  Event<> OnSceneChange;
  Event<> OnStateChange;
  Event<> OnSceneActive;
  Event<> OnBeforeSceneActive;
  virtual void SetState(ESceneLoadState state) = 0;
  virtual void SetCurrentModulesManager(ModulesManager* manager) = 0;
  virtual void SetCurrentScene(const SceneInfo& scene) = 0;
  virtual void LoadFirstScene(const SceneInfo& scene, ModulesManager& manager) = 0;
  virtual bool ChangeScene(const SceneInfo& scene) = 0;
  virtual bool ReloadScene() = 0;
  virtual void ActivateScene(bool unloadPreviousScene, std::function<void()> callback) = 0;
};

class AddressSceneLoadProvider : public ISceneLoadProvider, public Owner {
 public:
  explicit AddressSceneLoadProvider(Engine& engine) : _engine(engine) {}
  // How long after a scene becomes active the pictures its popups set by name start being drawn ahead.
  static constexpr double kPrefetchDelaySeconds = 3;
  ESceneLoadState State() const override { return _state; }
  const SceneInfo& PreviousScene() const override { return _previousGameSceneInfo; }
  const SceneInfo& CurrentScene() const override { return _currentSceneInfo; }
  ModulesManager* CurrentModulesManager() const override;
  float Progress() const override { return _loaded ? 1.f : 0.f; }
  void SetState(ESceneLoadState state) override { _state = state; }
  void SetCurrentModulesManager(ModulesManager* manager) override;
  void SetCurrentScene(const SceneInfo& scene) override { _currentSceneInfo = scene; }
  void LoadFirstScene(const SceneInfo& scene, ModulesManager& manager) override;
  // Refused (false, nothing happens) while the previous change is still going on.
  bool ChangeScene(const SceneInfo& scene) override;
  bool ReloadScene() override { return ChangeScene(_currentSceneInfo); }
  void ActivateScene(bool unloadPreviousScene, std::function<void()> callback) override;
  bool IsChanging() const { return _changing; }
  // What the current scene's popups set by names read from content or composed in code, drawn ahead into the
  // picture cache; the pictures their templates show are warmed into the atlas instead.
  std::vector<std::string> PicturesDrawnAhead() const;
  // The engine is being destroyed: the change under way ends where it is, none of its later steps runs and
  // nothing more is raised; no change starts after it.
  void Drop();

 private:
  void ChangeState(ESceneLoadState state);
  void LoadScene(const SceneInfo& scene, bool allowSceneActivation, bool unloadPreviousScene);
  void OnModulesLoaded();
  void EndChange();
  void UnloadPreviousScene();
  void Finish();
  void ReleaseSceneLeftBehind(const SceneInfo& next);
  void LetGoOfHeldAcross();

  Engine& _engine;
  Handle<Scene> _previousSceneInstance, _currentSceneInstance;
  Handle<Scene> _currentActiveScene, _previousActiveScene;
  Handle<Scene> _unloadSceneInstance;
  bool _unloadPreviousScene = false;
  bool _loaded = false;
  bool _changing = false;
  // Set while the loading view alone stands between the scene that has gone and the next one.
  bool _betweenScenes = false;
  // Pictures of the scene left behind that the next one names, held from its unload until the next is active.
  std::vector<Handle<Asset>> _heldAcross;
  SceneInfo _previousGameSceneInfo, _currentSceneInfo;
  Handle<ModulesManager> _currentModulesManager;
  ESceneLoadState _state = ESceneLoadState::LoadingScene;
  RoutineHandle _progressRoutine;
  Subscription _loadComplete, _operationComplete;
};

// The scene facade of the game: one provider for the whole run, and the once-per-run boot flag.
class ScenesManager : public EngineService {
 public:
  explicit ScenesManager(Engine& engine) : _provider(std::make_unique<AddressSceneLoadProvider>(engine)) {}
  static constexpr bool kMadeOnFirstUse = true;
  void OnEngineTeardown() override { _provider->Drop(); }
  AddressSceneLoadProvider& SceneLoadProvider() const { return *_provider; }
  const SceneInfo& PreviousScene() const { return _provider->PreviousScene(); }
  const SceneInfo& CurrentScene() const { return _provider->CurrentScene(); }
  ModulesManager* CurrentModulesManager() const { return _provider->CurrentModulesManager(); }
  float Progress() const { return _provider->Progress(); }
  ESceneLoadState State() const { return _provider->State(); }
  bool IsActive() const { return State() == ESceneLoadState::Active; }
  bool IsChanging() const { return _provider->IsChanging(); }
  Event<const SceneInfo&>& OnBeforeSceneChange() { return _provider->OnBeforeSceneChange; }
  Event<float>& OnSceneLoadProgress() { return _provider->OnSceneLoadProgress; }
  Event<>& OnSceneChange() { return _provider->OnSceneChange; }
  Event<>& OnStateChange() { return _provider->OnStateChange; }
  void LoadFirstScene(const SceneInfo& scene, ModulesManager& manager) { _provider->LoadFirstScene(scene, manager); }
  bool ChangeScene(const SceneInfo& scene) { return _provider->ChangeScene(scene); }
  bool ReloadScene() { return _provider->ReloadScene(); }
  void ActivateScene(bool unloadPreviousScene) { _provider->ActivateScene(unloadPreviousScene, {}); }
  void SetCurrentScene(const SceneInfo& scene) { _provider->SetCurrentScene(scene); }
  void SetCurrentModulesManager(ModulesManager* manager) { _provider->SetCurrentModulesManager(manager); }
  void SetCurrentState(ESceneLoadState state) { _provider->SetState(state); }

  // True from the start of the run until the first-scene bootstrap has started the first load.
  bool boot = true;

 private:
  std::unique_ptr<AddressSceneLoadProvider> _provider;
};

}  // namespace bw

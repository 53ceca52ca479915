// ModulesManager: one scene's module list, run strictly one item at a time: upgraders, service connections,
// downloaders, module set-up and module initialisation, with loading progress.
#pragma once
#include <string>
#include <vector>

#include "framework/modules/Module.h"

namespace bw {

// A save upgrader: counts its own progress and calls back exactly once.
class IUpgrader : public Asset {
 public:
  virtual int TotalSteps(Engine& engine) = 0;
  virtual int Progress() const = 0;
  Event<int> OnProgress;  // the change of Progress
  // Each item runs on the engine of the list that loads it.
  virtual void Upgrade(Engine& engine, Callback callback) = 0;
};

class Upgrader : public IUpgrader {
 public:
  int Progress() const override { return _progress; }
  void SetProgress(int progress);

 private:
  int _progress = 0;
};

class IDownloader : public Asset {
 public:
  virtual bool CleanAfterInitialization() const = 0;
  virtual void Download(Engine& engine, Callback callback) = 0;
  virtual void Clean() = 0;
};

class Downloader : public IDownloader {
 public:
  bool CleanAfterInitialization() const override { return true; }
};

enum class EConnectState { Disconnected = 0, Connected = 1, Connecting = 2 };
BW_ENUM_NAMES(EConnectState, "Disconnected", "Connected", "Connecting")

// A connection to an outside service, set up before any module.
class IServiceConnection : public Asset {
 public:
  Event<EConnectState> OnConnectStateChange;
  virtual EConnectState ConnectState() const = 0;
  virtual bool IsConnected() const = 0;
  virtual void Setup(Engine& engine, Callback callback) = 0;
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
};

class ModulesManager : public Asset {
 public:
  enum class EState {
    Awake = 0,
    UpgradingPersistence = 1,
    SettingUpServices = 2,
    Downloading = 3,
    SettingUpModules = 4,
    InitializingModules = 5,
    Loaded = 6,
    Unloaded = 7
  };

  void Describe(Fields& fields) override;

  // Runs the whole sequence on this engine; OnLoadComplete follows one frame after the last initialisation.
  void Load(Engine& engine);
  void Unload(ModulesManager& next);

  Module* GetModule(const std::string& key) const;
  template <class T>
  T* GetModule() const {
    for (auto& m : _modules)
      if (auto* t = dynamic_cast<T*>(m.Get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetModule(const std::string& key) const {
    return dynamic_cast<T*>(GetModule(key));
  }
  template <class T>
  std::vector<T*> GetModules() const {
    std::vector<T*> found;
    for (auto& m : _modules)
      if (auto* t = dynamic_cast<T*>(m.Get())) found.push_back(t);
    return found;
  }
  bool Exists(const Module& module) const;
  std::vector<Module*> Modules() const;

  EState State() const { return _state; }
  bool IsLoaded() const { return _state == EState::Loaded; }
  int TotalLoadingSteps() const { return _totalLoadingSteps; }
  int CurrentLoadingStep() const { return _currentLoadingStep; }
  void SetCurrentLoadingStep(int step);
  bool LockSaveGame() const { return _lockSaveGame; }
  void SetLockSaveGame(bool locked) { _lockSaveGame = locked; }
  Engine* GetEngine() const { return _engine; }

  Event<> OnLoadProgress;
  Event<> OnLoadComplete;
  // Runs then at once when the list has loaded, else once when it does while owner lives; removing the
  // subscription cancels the wait.
  Subscription WhenLoaded(const Owner& owner, std::function<void()> then);
  Event<EState> OnStateChange;

  // Lists made in code (tests, built-in scenes); content fills them through Describe.
  void AddModule(Module& module);
  void AddUpgrader(IUpgrader& upgrader);
  void AddService(IServiceConnection& service);
  void AddDownloader(IDownloader& downloader);

 private:
  void SetState(EState state);
  void Step();  // one completed item
  void NextUpgrader();
  void NextService();
  void NextDownloader();
  void NextSetup();
  void NextInit();
  void EndLoad();
  void UnloadUnusedAssets();

  std::vector<AssetRef<IUpgrader>> _upgraders;
  std::vector<AssetRef<IServiceConnection>> _androidServices;
  std::vector<AssetRef<IDownloader>> _downloaders;
  std::vector<AssetRef<Module>> _modules;
  int _totalLoadingSteps = 0;
  int _currentLoadingStep = 0;
  size_t _currentIndex = 0;
  EState _state = EState::Awake;
  bool _lockSaveGame = false;
  Engine* _engine = nullptr;
  Subscription _lowMemory;
  Subscription _upgraderProgress;
};

BW_ENUM_NAMES(ModulesManager::EState, "Awake", "UpgradingPersistence", "SettingUpServices", "Downloading",
              "SettingUpModules", "InitializingModules", "Loaded", "Unloaded")

}  // namespace bw

// The load sequence of a module list: each item starts the next from its completion, never two at once.
#include "framework/modules/ModulesManager.h"

#include "engine/routines/Routine.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

// Loads a scene's lists in a fixed order: upgraders, services, downloaders, set-up of the modules,
// then their initialisation. Each Next method handles the item at _currentIndex, and its callback
// calls Step and then the same method again; past the end of a list it changes the state, resets
// the index and enters the next phase. Every module is therefore set up before the first one is
// initialised. Empty entries are stepped over, and EndLoad announces completion a frame later.
BW_REGISTER_TYPE(Asset, ModulesManager, "ModulesManager");

// Raises the difference, not the new value: going from 2 to 5 raises 3, which the manager adds to
// its own step count.
void Upgrader::SetProgress(int progress) {
  if (progress == _progress) return;
  const int change = progress - _progress;
  _progress = progress;
  OnProgress.Raise(change);
}

void ModulesManager::Describe(Fields& fields) {
  fields("_upgraders", _upgraders);
  fields("_androidServices", _androidServices);
  fields("_downloaders", _downloaders);
  fields("_modules", _modules);
}

Subscription ModulesManager::WhenLoaded(const Owner& owner, std::function<void()> then) {
  if (IsLoaded()) {
    then();
    return {};
  }
  // The handler has to remove its own subscription, which exists only after Subscribe returns, so
  // both share this cell.
  auto once = std::make_shared<Subscription>();
  *once = OnLoadComplete.Subscribe(owner, [once, then = std::move(then)] {
    once->Remove();
    then();
  });
  return *once;
}

void ModulesManager::AddModule(Module& module) { _modules.emplace_back().Set(&module); }
void ModulesManager::AddUpgrader(IUpgrader& upgrader) { _upgraders.emplace_back().Set(&upgrader); }
void ModulesManager::AddService(IServiceConnection& service) { _androidServices.emplace_back().Set(&service); }
void ModulesManager::AddDownloader(IDownloader& downloader) { _downloaders.emplace_back().Set(&downloader); }

Module* ModulesManager::GetModule(const std::string& key) const {
  for (auto& m : _modules)
    if (m && m->Key() == key) return m.Get();
  return nullptr;
}

// Compares identity, not keys: a different module with the same key does not count as present.
bool ModulesManager::Exists(const Module& module) const {
  for (auto& m : _modules)
    if (m.Get() == &module) return true;
  return false;
}

std::vector<Module*> ModulesManager::Modules() const {
  std::vector<Module*> all;
  for (auto& m : _modules)
    if (m) all.push_back(m.Get());
  return all;
}

void ModulesManager::SetCurrentLoadingStep(int step) {
  if (step == _currentLoadingStep) return;
  _currentLoadingStep = step;
  OnLoadProgress.Raise();
}

void ModulesManager::SetState(EState state) {
  // Entering the current state again raises nothing. A new manager already stands at Awake, so the
  // first event of its first load is UpgradingPersistence.
  if (state == _state) return;
  _state = state;
  OnStateChange.Raise(state);
}

void ModulesManager::UnloadUnusedAssets() {
  if (_engine) _engine->Service<AssetsHelper>().UnloadUnusedAssets();
}

void ModulesManager::Load(Engine& engine) {
  _engine = &engine;
  _lowMemory.Remove();
  _lowMemory = engine.OnLowMemory.Subscribe(*this, [this] { UnloadUnusedAssets(); });
  SetState(EState::Awake);
  // Modules count twice, once for set-up and once for initialisation: 3 modules, 1 service and 2
  // downloaders give 6 + 1 + 2 = 9, before the upgraders add their own steps.
  int total = 2 * static_cast<int>(_modules.size()) + static_cast<int>(_androidServices.size()) +
              static_cast<int>(_downloaders.size());
  for (auto& u : _upgraders)
    if (u) total += u->TotalSteps(engine);
  _totalLoadingSteps = total;
  _lockSaveGame = false;
  _currentLoadingStep = 0;
  SetState(EState::UpgradingPersistence);
  _currentIndex = 0;
  NextUpgrader();
}

void ModulesManager::Step() {
  // Both counters move before the event is raised, so listeners read the new step.
  ++_currentLoadingStep;
  ++_currentIndex;
  OnLoadProgress.Raise();
}

void ModulesManager::NextUpgrader() {
  if (_currentIndex >= _upgraders.size()) {
    SetState(EState::SettingUpServices);
    _currentIndex = 0;
    NextService();
    return;
  }
  IUpgrader* upgrader = _upgraders[_currentIndex].Get();
  if (!upgrader) {
    Step();
    NextUpgrader();
    return;
  }
  _upgraderProgress = upgrader->OnProgress.Subscribe(*this, [this](int change) {
    if (change == 0) return;
    _currentLoadingStep += change;
    OnLoadProgress.Raise();
  });
  upgrader->Upgrade(*_engine, [this, watch = Watch()] {
    if (!watch.Alive()) return;
    // Listening ends before the next upgrader's subscription takes over the same field.
    _upgraderProgress.Remove();
    Step();
    NextUpgrader();
  });
}

void ModulesManager::NextService() {
  if (_currentIndex >= _androidServices.size()) {
    SetState(EState::Downloading);
    _currentIndex = 0;
    NextDownloader();
    return;
  }
  // An item has to call this once: a second call would advance the shared index again and run two
  // chains at the same time. The watch drops a call that comes after the manager is gone.
  auto done = [this, watch = Watch()] {
    if (!watch.Alive()) return;
    Step();
    NextService();
  };
  if (auto* service = _androidServices[_currentIndex].Get()) {
    service->Setup(*_engine, done);
  } else {
    done();
  }
}

void ModulesManager::NextDownloader() {
  if (_currentIndex >= _downloaders.size()) {
    SetState(EState::SettingUpModules);
    _currentIndex = 0;
    NextSetup();
    return;
  }
  auto done = [this, watch = Watch()] {
    if (!watch.Alive()) return;
    Step();
    NextDownloader();
  };
  if (auto* downloader = _downloaders[_currentIndex].Get()) {
    downloader->Download(*_engine, done);
  } else {
    done();
  }
}

void ModulesManager::NextSetup() {
  if (_currentIndex >= _modules.size()) {
    SetState(EState::InitializingModules);
    _currentIndex = 0;
    NextInit();
    return;
  }
  auto done = [this, watch = Watch()] {
    if (!watch.Alive()) return;
    Step();
    NextSetup();
  };
  if (auto* module = _modules[_currentIndex].Get()) {
    module->Setup(*this, done);
  } else {
    done();
  }
}

void ModulesManager::NextInit() {
  if (_currentIndex >= _modules.size()) {
    EndLoad();
    return;
  }
  auto done = [this, watch = Watch()] {
    if (!watch.Alive()) return;
    Step();
    NextInit();
  };
  if (auto* module = _modules[_currentIndex].Get()) {
    module->Init(done);
  } else {
    done();
  }
}

void ModulesManager::EndLoad() {
  for (auto& d : _downloaders)
    if (d && d->CleanAfterInitialization()) d->Clean();
  // Memory is reclaimed by ownership here; unloading what nothing refers to is all that is left to do.
  UnloadUnusedAssets();
  // The manager is passed as a parameter, not captured: the lambda object is gone once EndLoad
  // returns, while the coroutine frame keeps its parameters across the wait.
  auto complete = [](ModulesManager& self) -> Routine {
    co_await NextFrame();
    // The state changes first, so IsLoaded is already true for the listeners of OnLoadComplete.
    self.SetState(EState::Loaded);
    self.OnLoadComplete.Raise();
  };
  _engine->Service<Routines>().Start(*this, complete(*this), "ModulesManager");
}

void ModulesManager::Unload(ModulesManager& next) {
  _lowMemory.Remove();
  // Each module picks its unload mode by whether the next list holds it too. One that chooses None
  // keeps its flags, so the next load passes through its Setup and Init at once if both had
  // finished.
  for (auto& m : _modules)
    if (m) m->Unload(next.Exists(*m.Get()));
  SetState(EState::Unloaded);
}

}  // namespace bw

// The module contract: set-up, initialisation with an optional init condition, stop, clear and unload.
#include "framework/modules/Module.h"

#include <stdexcept>

#include "engine/routines/Routine.h"
#include "framework/modules/ModulesManager.h"
#include "framework/modules/TutorialModule.h"

namespace bw {

// Carries a module through set-up, initialisation and stop, using two flags so that a repeated
// Setup or Init calls back at once without redoing the work. Setup has to come first, since it
// supplies the engine that routines run on. RunSetup and RunInit do the derived class's work, and
// their callbacks set the flag, raise the event and then let the caller go on.
void ModuleSettings::Describe(Fields& fields) {
  fields("_initCondition", _initCondition);
  fields("_overrideViewKey", _overrideViewKey);
  fields("_viewKey", _viewKey);
}

Module::~Module() { ReleaseInitCondition(); }

Engine* Module::GetEngine() const { return _modulesManager ? _modulesManager->GetEngine() : _engine; }

void Module::StartRoutine(Routine routine) {
  Engine* engine = GetEngine();
  if (!engine) throw std::logic_error("module " + Key() + " has no engine to run on");
  engine->Service<Routines>().Start(*this, std::move(routine), "Module " + Key());
}

namespace {
// The callback is a by-value parameter, so the coroutine frame keeps it alive across the wait.
Routine NextFrameThen(Callback callback) {
  co_await NextFrame();
  callback();
}
}  // namespace

void Module::CallNextFrame(Callback callback) { StartRoutine(NextFrameThen(std::move(callback))); }

void Module::Setup(ModulesManager& manager, Callback callback) {
  // Manager and engine are replaced even when set-up is already done, so a module kept from one
  // scene to the next runs on the new scene's manager.
  _modulesManager.Reset(&manager);
  _engine = manager.GetEngine();
  if (_isSetup) {
    callback();
    return;
  }
  RunSetup([this, watch = Watch(), callback] {
    if (!watch.Alive()) return;
    _isSetup = true;
    OnSetup.Raise();
    callback();
  });
}

void Module::Init(Callback callback) {
  if (_isInitialized) {
    callback();
    return;
  }
  if (ICondition* condition = InitCondition()) {
    ReleaseInitCondition();
    _initConditionController = condition->GetController();
    // An unmet condition does not hold up the load: the caller is called back now with the module
    // still uninitialised, and OnInitConditionComplete runs the initialisation later.
    if (!_initConditionController->Start()) {
      _initConditionController->OnComplete.Subscribe(*this, &Module::OnInitConditionComplete);
      callback();
      return;
    }
    ReleaseInitCondition();
  }
  RunInit([this, watch = Watch(), callback] {
    if (!watch.Alive()) return;
    _isInitialized = true;
    OnInitialize.Raise();
    callback();
  });
}

void Module::OnInitConditionComplete(IConditionController&) {
  ReleaseInitCondition();
  RunInit([this, watch = Watch()] {
    if (!watch.Alive()) return;
    _isInitialized = true;
    OnInitialize.Raise();
  });
}

void Module::ReleaseInitCondition() {
  if (!_initConditionController) return;
  // The controller may be raising the event that brought us here: keep it alive until that raise ends.
  auto controller = std::move(_initConditionController);
  controller->OnComplete.UnsubscribeAll(this);
  controller->Dispose();
  if (Engine* engine = GetEngine()) {
    engine->Post([held = std::shared_ptr<IConditionController>(std::move(controller))] {});
  }
}

void Module::Stop() {
  // _isSetup stays true, so a later Init can run again without another Setup; Clear resets that
  // flag too.
  _isInitialized = false;
  ReleaseInitCondition();
  OnInitialize.Clear();
}

void Module::Clear() {
  Stop();
  _isSetup = false;
}

void Module::Unload(bool exists) {
  switch (exists ? UnloadModeWhenModuleExists() : UnloadModeWhenModuleNotExists()) {
    case EModuleUnloadMode::Clear:
      Clear();
      break;
    case EModuleUnloadMode::Stop:
      Stop();
      break;
    case EModuleUnloadMode::None:
      break;
  }
}

// --- tutorials

void TutorialModule::Init(Callback callback) {
  // A completed tutorial still calls back, because the manager's load waits for it before taking
  // the next module.
  if (_isCompleted) {
    Stop();
    callback();
    return;
  }
  Module::Init(std::move(callback));
}

void TutorialModule::Stop() {
  Module::Stop();
  OnComplete.Clear();
}

void TutorialModule::Complete() {
  _isCompleted = true;
  OnComplete.Raise();
}

void Module::WhenInitialized(const Owner& owner, Subscription& slot, std::function<void()> then) {
  // A second wait in the same slot replaces the first, so a start called twice runs its step once.
  slot.Remove();
  if (IsInitialized()) {
    then();
    return;
  }
  // The handler holds slot by reference, so slot has to outlive the wait.
  slot = OnInitialize.Subscribe(owner, [&slot, then = std::move(then)] {
    slot.Remove();
    then();
  });
}

}  // namespace bw

// The module contract and the modules manager's load sequence, progress, lookups and unload modes.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/modules/ModulesManager.h"
#include "framework/modules/TutorialModule.h"
#include "primitives/conditions/ModuleInitializedCondition.h"

using namespace bw;
using State = ModulesManager::EState;

namespace {

// A module whose set-up and initialisation take one frame each, as the feature modules' do.
struct FrameModule : Module {
  // Null turns logging off. Entries are pushed before the frame wait, so they give the order in
  // which steps begin, not end.
  std::vector<std::string>* log = nullptr;
  EModuleUnloadMode whenExists = EModuleUnloadMode::Clear, whenMissing = EModuleUnloadMode::Clear;
  // Not owned. Null means that initialisation waits for no condition.
  ICondition* condition = nullptr;
  ICondition* InitCondition() const override { return condition; }
  EModuleUnloadMode UnloadModeWhenModuleExists() const override { return whenExists; }
  EModuleUnloadMode UnloadModeWhenModuleNotExists() const override { return whenMissing; }
  void RunSetup(Callback cb) override { StartRoutine(Step("setup " + Key(), cb)); }
  void RunInit(Callback cb) override { StartRoutine(Step("init " + Key(), cb)); }
  // Both arguments are taken by value, since the coroutine frame outlives the RunSetup or RunInit
  // call that started it.
  Routine Step(std::string what, Callback cb) {
    if (log) log->push_back(what);
    co_await NextFrame();
    cb();
  }
};
// Adds nothing but a distinct type, so that lookups by type can tell it from its base.
struct OtherModule : FrameModule {};

// Reports steps - 1 changes through SetProgress and leaves the last step to the callback. With 3
// steps the loop raises the progress twice and completion counts as the third; with 1 the loop
// does not run.
struct CountingUpgrader : Upgrader {
  int steps = 1;
  int TotalSteps(Engine&) override { return steps; }
  void Upgrade(Engine&, Callback cb) override {
    for (int i = 1; i < steps; ++i) SetProgress(Progress() + 1);
    cb();
  }
};
// Set-up calls back at once although the service never reports itself connected, so a load that
// finishes with it has waited for the set-up callback and not for a connection.
struct InstantService : IServiceConnection {
  EConnectState ConnectState() const override { return EConnectState::Disconnected; }
  bool IsConnected() const override { return false; }
  void Setup(Engine&, Callback cb) override { cb(); }
  void Connect() override {}
  void Disconnect() override {}
};
struct CountingDownloader : Downloader {
  int cleaned = 0;
  void Download(Engine&, Callback cb) override { cb(); }
  void Clean() override { ++cleaned; }
};

// A condition completed by the test.
struct ManualController : IConditionController {
  // Points at the flag inside the condition, so each controller of one condition sees the same
  // state, and the condition must outlive them.
  bool* met;
  explicit ManualController(bool* m) : met(m) {}
  double Progress() const override { return *met; }
  double CompleteValue() const override { return 1; }
  bool Check() override { return *met; }
  // An already met condition is reported by the return value alone; OnComplete is raised only by
  // Finish.
  bool Start() override { return *met; }
  void Stop() override {}
  void Reset() override {}
  void Dispose() override { OnComplete.Clear(); }
  // The flag is set before the event is raised, so a handler that calls Check already sees the
  // condition as met.
  void Finish() {
    *met = true;
    OnComplete.Raise(*this);
  }
};
struct ManualCondition : ICondition {
  bool met = false;
  // Not owned: the caller of GetController holds the controller, and this pointer is good only as
  // long as the caller keeps it. Each further call replaces it.
  ManualController* last = nullptr;
  void Describe(Fields&) override {}
  std::unique_ptr<IConditionController> GetController() override {
    auto c = std::make_unique<ManualController>(&met);
    last = c.get();
    return c;
  }
  std::unique_ptr<IConditionController> GetController(double, double) override { return GetController(); }
};

struct ModulesTest : test::EngineFixture {
  std::vector<std::string> log;
  // Held by pointer so that growth of the vector does not move the modules; the references Make
  // returned and the pointers given to managers stay valid.
  std::vector<std::unique_ptr<FrameModule>> modules;
  FrameModule& Make(const std::string& key) {
    auto& m = *modules.emplace_back(std::make_unique<FrameModule>());
    m.SetKey(key);
    m.log = &log;
    return m;
  }
  // Frames until the manager is loaded; returns how many it took.
  int LoadFully(ModulesManager& manager) {
    manager.Load(*engine);
    int frames = 0;
    // The cap ends a load that is stuck, so the test fails on its expectations instead of hanging.
    while (!manager.IsLoaded() && frames < 100) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

}  // namespace

TEST_F(ModulesTest, SequenceRunsStatesInOrderAndCountsSteps) {
  ModulesManager manager;
  CountingUpgrader up1, up2;
  up2.steps = 3;  // reports 2 changes, then 1 on completion
  InstantService s1, s2;
  CountingDownloader downloader;
  manager.AddUpgrader(up1);
  manager.AddUpgrader(up2);
  manager.AddService(s1);
  manager.AddService(s2);
  manager.AddDownloader(downloader);
  for (auto key : {"A", "B", "C"}) manager.AddModule(Make(key));

  std::vector<State> states;
  manager.OnStateChange.Subscribe([&](State s) { states.push_back(s); });
  int progressEvents = 0;
  manager.OnLoadProgress.Subscribe([&] { ++progressEvents; });
  bool completeInLoadCall = false;
  manager.OnLoadComplete.Subscribe([&] { log.push_back("complete"); });

  manager.Load(*engine);
  completeInLoadCall = manager.IsLoaded();
  // Three modules at two steps each, two services, one downloader, then 1 and 3 steps from the
  // upgraders: 13 in all, known as soon as Load returns.
  EXPECT_EQ(manager.TotalLoadingSteps(), 3 * 2 + 2 + 1 + 1 + 3);
  for (int i = 0; i < 20 && !manager.IsLoaded(); ++i) Frames(1);

  EXPECT_FALSE(completeInLoadCall);
  EXPECT_EQ(states, (std::vector<State>{State::UpgradingPersistence, State::SettingUpServices, State::Downloading,
                                        State::SettingUpModules, State::InitializingModules, State::Loaded}));
  // Every module is set up before the first one is initialised, so an initialisation may rely on
  // the set-up of modules later in the list.
  EXPECT_EQ(log, (std::vector<std::string>{"setup A", "setup B", "setup C", "init A", "init B", "init C", "complete"}));
  EXPECT_EQ(manager.CurrentLoadingStep(), manager.TotalLoadingSteps());
  // One event per step, 13 again: two upgrader completions, the second upgrader's two changes, two
  // services, one downloader and six module steps.
  EXPECT_EQ(progressEvents, 2 + 2 + 2 + 1 + 6);
  EXPECT_EQ(downloader.cleaned, 1);
}

TEST_F(ModulesTest, EmptyListIsLoadedOneFrameLater) {
  ModulesManager manager;
  std::vector<State> states;
  manager.OnStateChange.Subscribe([&](State s) { states.push_back(s); });
  manager.Load(*engine);
  EXPECT_EQ(manager.State(), State::InitializingModules);
  // The five states from UpgradingPersistence to InitializingModules pass within the Load call.
  // Only Loaded waits for a frame, so a handler subscribed right after Load still hears the
  // completion.
  EXPECT_EQ(states.size(), 5u);
  Frames(1);
  EXPECT_TRUE(manager.IsLoaded());
  EXPECT_EQ(manager.TotalLoadingSteps(), 0);
}

TEST_F(ModulesTest, LookupsByTypeAndKey) {
  ModulesManager manager;
  OtherModule other;
  other.SetKey("Shared");
  auto& a = Make("Shared");
  manager.AddModule(a);
  manager.AddModule(other);
  EXPECT_EQ(manager.GetModule("Shared"), &a);
  // The first module with the key decides, even though a later one has the type.
  EXPECT_EQ(manager.GetModule<OtherModule>("Shared"), nullptr);
  EXPECT_EQ(manager.GetModule<OtherModule>(), &other);
  // The match is by base type too: the OtherModule counts as a FrameModule, which gives 2.
  EXPECT_EQ(manager.GetModules<FrameModule>().size(), 2u);
  EXPECT_EQ(manager.GetModule("Missing"), nullptr);
}

TEST_F(ModulesTest, UnloadFollowsEachModulesModesAgainstTheNextList) {
  ModulesManager first, second;
  auto& cleared = Make("Cleared");
  auto& kept = Make("Kept");
  kept.whenExists = EModuleUnloadMode::None;
  auto& stopped = Make("Stopped");
  stopped.whenExists = EModuleUnloadMode::Stop;
  auto& dropped = Make("Dropped");
  dropped.whenMissing = EModuleUnloadMode::None;
  for (auto* m : {&cleared, &kept, &stopped, &dropped}) first.AddModule(*m);
  // Dropped is left out of the second list, so its whenMissing mode decides; the other three are
  // in both lists and follow whenExists.
  for (auto* m : {&cleared, &kept, &stopped}) second.AddModule(*m);
  LoadFully(first);
  second.SetLockSaveGame(true);  // left over from an earlier visit of that scene

  int keptSetups = 0;
  // Subscribed after the first load, so that only a repeated set-up would be counted.
  kept.OnSetup.Subscribe([&] { ++keptSetups; });
  // Unload needs the next list to choose between the two modes. Clear undoes the set-up, Stop
  // undoes only the initialisation, and None leaves the module running, even Dropped, which the
  // next list does not hold.
  first.Unload(second);
  EXPECT_EQ(first.State(), State::Unloaded);
  EXPECT_FALSE(cleared.IsSetup());
  EXPECT_TRUE(kept.IsInitialized());
  EXPECT_TRUE(stopped.IsSetup());
  EXPECT_FALSE(stopped.IsInitialized());
  EXPECT_TRUE(dropped.IsInitialized());

  log.clear();
  LoadFully(second);
  // The second load runs only what the unload undid: both steps for Cleared, initialisation for
  // Stopped, nothing for Kept.
  EXPECT_EQ(log, (std::vector<std::string>{"setup Cleared", "init Cleared", "init Stopped"}));
  EXPECT_EQ(keptSetups, 0);
  // A module that skips both steps must still be handed over to the manager that now lists it.
  EXPECT_EQ(kept.GetModulesManager(), &second);
  EXPECT_FALSE(second.LockSaveGame());
}

TEST_F(ModulesTest, InitConditionDefersOnlyItsModule) {
  ModulesManager manager;
  ManualCondition pending, met;
  met.met = true;
  auto& waiting = Make("Waiting");
  waiting.condition = &pending;
  auto& ready = Make("Ready");
  ready.condition = &met;
  manager.AddModule(waiting);
  manager.AddModule(ready);
  // The load completes although Waiting is not initialised: an unmet condition postpones its
  // module without holding up the list.
  LoadFully(manager);
  EXPECT_TRUE(manager.IsLoaded());
  EXPECT_FALSE(waiting.IsInitialized());
  EXPECT_TRUE(ready.IsInitialized());

  int initialized = 0;
  waiting.OnInitialize.Subscribe([&] { ++initialized; });
  // The controller was created during the load, so last is set by now. Finishing it starts the
  // initialisation, which itself takes a frame, hence the frames that follow.
  pending.last->Finish();
  Frames(2);
  EXPECT_TRUE(waiting.IsInitialized());
  EXPECT_EQ(initialized, 1);
}

TEST_F(ModulesTest, StopReleasesAPendingInitCondition) {
  ModulesManager manager;
  ManualCondition pending;
  auto& waiting = Make("Waiting");
  waiting.condition = &pending;
  manager.AddModule(waiting);
  LoadFully(manager);
  ManualController* controller = pending.last;
  waiting.Stop();
  // A handler left on the controller could initialise the module after it was stopped, once the
  // condition completes.
  EXPECT_EQ(controller->OnComplete.Count(), 0);
  Frames(2);
  EXPECT_FALSE(waiting.IsInitialized());
}

TEST_F(ModulesTest, CompletedTutorialIsStoppedAndNeverInitialised) {
  struct Tutorial : TutorialModule {
    void MarkDone() { SetCompleted(true); }
  } tutorial;
  tutorial.MarkDone();
  int completes = 0;
  tutorial.OnComplete.Subscribe([&] { ++completes; });
  bool called = false;
  // The callback must come even though initialisation is skipped, or a list waiting for this
  // module would never finish loading.
  tutorial.Init([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(tutorial.IsInitialized());
  tutorial.Complete();
  EXPECT_EQ(completes, 0);  // Stop dropped the subscribers
}

TEST_F(ModulesTest, ModuleInitializedConditionWatchesItsModule) {
  ModulesManager manager;
  auto& watched = Make("Watched");
  manager.AddModule(watched);
  ModuleInitializedCondition condition(&watched);
  // This condition refuses a controller built from numbers, unlike ManualCondition above, which
  // ignores them.
  EXPECT_THROW(condition.GetController(1, 0), std::logic_error);

  auto controller = condition.GetController();
  std::vector<std::string> events;
  controller->OnProgress.Subscribe([&](IConditionController&) { events.push_back("progress"); });
  controller->OnComplete.Subscribe([&](IConditionController&) { events.push_back("complete"); });
  // False because the module is not initialised yet; the events then come from the load. The fresh
  // controller made after it returns true from Start at once.
  EXPECT_FALSE(controller->Start());
  LoadFully(manager);
  EXPECT_EQ(events, (std::vector<std::string>{"progress", "complete"}));
  EXPECT_TRUE(condition.GetController()->Start());
  // Written as its config and read back against the list, it watches the same module.
  auto rebuilt = ConditionConfig(&condition).Get(&manager);
  // The static_cast is unchecked and relies on the config having rebuilt the same condition type.
  EXPECT_EQ(static_cast<ModuleInitializedCondition&>(*rebuilt).GetModule(), &watched);
}

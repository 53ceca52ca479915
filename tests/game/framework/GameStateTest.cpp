// Lifetime counters across runs, pauses and scene changes; affordability of the next location; the first-time flow.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"

using namespace bw;

namespace {

// Plays whole launches of the game on a temporary data folder and a manual clock, and checks the
// lifetime counters, the location announcements and the first-time flow. A run wires the module to
// hand-driven ads, store and locations, subscribes to the counters and then loads, so events
// raised during loading are recorded too. A relaunch is a second run on the same folder at a later
// time, and it knows only what the first one wrote. Tests that listen to the flow controller
// subscribe from the module's setup event, before the load.
constexpr int64_t kMonday1200 = 1772452800000;  // 2026-03-02T12:00:00Z
constexpr int64_t kMinute = 60000;

struct TestPrice : IPurchasePrice {
  bool payable = false;
  bool CanPay() override { return payable; }
  void Pay() override {}
  std::string PriceString() override { return "10"; }
  void Become(bool can) {
    // Set before the event goes out, so a handler that asks CanPay sees the new answer.
    payable = can;
    OnCanPayChange.Raise(*this, can);
  }
};

struct TestLocations : Module, ILocationsProgress {
  int lastUnlocked = 0;
  std::vector<TestPrice> prices = std::vector<TestPrice>(3);
  Event<int> onBuy;
  bool HasLocationsController() const override { return true; }
  // With three prices the last index is 2, so the locations are maxed once lastUnlocked reaches 2.
  bool LocationsMaxed() const override { return lastUnlocked + 1 >= static_cast<int>(prices.size()); }
  int LastUnlockedIndex() const override { return lastUnlocked; }
  IPurchasePrice* LocationPrice(int i) const override {
    // Null past the last location. The pointer leads into the vector, so prices must not be
    // resized while somebody is subscribed to one of them.
    return i < static_cast<int>(prices.size()) ? const_cast<TestPrice*>(&prices[i]) : nullptr;
  }
  Event<int>& BuyNewLocationEvent() override { return onBuy; }
};

// One run of the game: the game-state module in a loaded list.
struct GameRun : test::FrameworkWorld {
  using FrameworkWorld::FrameworkWorld;
  GameStateSettings settings;
  GameStateModule module;
  ModulesManager modules;
  IRewardedAdSource ads;
  IPurchaseResultSource store;
  TestLocations locations;
  std::vector<std::string> events;

  void Start() {
    settings.SetVersionName("1");
    settings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
    module.SetKey("GameState");
    module.SetSettings(&settings);
    module.SetAds(&ads);
    module.SetInAppPurchases(&store);
    module.SetMultiManagementModule(&locations);
    auto& c = Counters();
    // Subscribed before Load, because a first launch raises both events while loading.
    c.OnSessionChange.Subscribe([this] { events.push_back("session"); });
    c.OnDayChange.Subscribe([this] { events.push_back("day"); });
    // Called only so that the pause manager exists before the module loads.
    PauseManager::Instance(*engine);
    modules.AddModule(module);
    Load();
  }
  void Load() {
    modules.Load(*engine);
    // The limit of ten frames turns a load that never finishes into failed checks and not a hang.
    for (int i = 0; i < 10 && !modules.IsLoaded(); ++i) Frames(1);
  }
  GameStateCounters& Counters() { return engine->Service<GameStateCounters>(); }
  PauseManager& Pause() { return *PauseManager::Instance(*engine); }
  void Quit() { engine->Quit(); }
};

struct GameStateTest : testing::Test {
  test::TempFolder folder;
  std::unique_ptr<GameRun> RunAt(int64_t utc) {
    // The run comes back already loaded, so a test that needs to prepare or hear the load builds
    // its GameRun by hand.
    auto run = std::make_unique<GameRun>(folder.Path(), utc);
    run->Start();
    return run;
  }
};

}  // namespace

TEST_F(GameStateTest, FirstStartCountsOneOfEachAndWalksTheFirstSteps) {
  auto run = std::make_unique<GameRun>(folder.Path(), kMonday1200);
  std::vector<int> steps;
  run->module.OnSetup.Subscribe([&] {
    run->module.GetFtueStateController()->OnFirstTimeFlowStepRegister.Subscribe(
        [&](EFirstTimeFlowStep s) { steps.push_back(static_cast<int>(s)); });
  });
  run->Start();
  auto& c = run->Counters();
  EXPECT_EQ(c.timesOpenedTheGame, 1);
  EXPECT_EQ(c.sessionsCount, 1);
  EXPECT_EQ(c.daysPlayed, 1);
  EXPECT_TRUE(c.IsFirstTimeOpen());
  EXPECT_EQ(run->events, (std::vector<std::string>{"session", "day"}));
  run->Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(run->module.Persistence()->Data()._currentFirstTimeFlowStep, 2);  // each step was written
}

TEST_F(GameStateTest, ALaunchCountsSessionsAndDaysByTheTimeAway) {
  struct Case {
    int64_t away;    // minutes
    int64_t launch;  // the launch time
    int sessions, days;
  };
  const int64_t at0015 = kMonday1200 + 12 * 60 * kMinute + 15 * kMinute;  // Tuesday 00:15
  // Ten minutes away count nothing. Twenty minutes before 00:15 is 23:55 on Monday, so a day is
  // added but no session. Two hours away within Monday add a session but no day.
  for (auto c : {Case{10, kMonday1200, 0, 0}, Case{20, at0015, 0, 1}, Case{120, kMonday1200, 1, 0}}) {
    SCOPED_TRACE(c.away);
    test::TempFolder data;
    {
      // Lives in its own scope, so it is gone before the second run opens the same folder.
      auto first = std::make_unique<GameRun>(data.Path(), c.launch - c.away * kMinute);
      first->Start();
      first->Quit();
    }
    auto second = std::make_unique<GameRun>(data.Path(), c.launch);
    second->Start();
    EXPECT_EQ(second->Counters().timesOpenedTheGame, 2);
    EXPECT_EQ(second->Counters().sessionsCount, 1 + c.sessions);
    EXPECT_EQ(second->Counters().daysPlayed, 1 + c.days);
    // Only what this launch adds raises an event; the restored counts raise none.
    EXPECT_EQ(second->events.size(), static_cast<size_t>(c.sessions + c.days));
  }
}

TEST_F(GameStateTest, ReturnsFromPauseCountSessionsAndDays) {
  struct Case {
    int64_t pauseAt, awayMinutes;
    int sessions, days;
  };
  const int64_t at2350 = kMonday1200 + 11 * 60 * kMinute + 50 * kMinute;
  // The limit for a new session lies between 29 and 31 minutes. Pausing at 23:50 for 40 minutes
  // ends at 00:30, so both a session and a day are added.
  for (auto c : {Case{kMonday1200, 31, 1, 0}, Case{kMonday1200, 29, 0, 0}, Case{at2350, 40, 1, 1}}) {
    SCOPED_TRACE(c.awayMinutes);
    test::TempFolder data;
    GameRun run(data.Path(), c.pauseAt);
    run.Start();
    // A new session must clear this flag, while a shorter pause must leave it set.
    run.Counters().justPaid = true;
    run.events.clear();
    run.Pause().OnApplicationPause(true);
    // The clock jumps with no engine tick in between, as no frames run while the game is paused.
    run.clock.Advance(static_cast<double>(c.awayMinutes * 60));
    run.Pause().OnApplicationPause(false);
    EXPECT_EQ(run.Counters().sessionsCount, 1 + c.sessions);
    EXPECT_EQ(run.Counters().daysPlayed, 1 + c.days);
    EXPECT_EQ(run.Counters().justPaid, c.sessions == 0);
  }
}

TEST_F(GameStateTest, SceneChangesKeepTheCountersInMemory) {
  auto run = RunAt(kMonday1200);
  // Longer than the absence that starts a new session, yet sessionsCount must stay at 1, since
  // time spent playing is not time away.
  run->RunFor(40 * 60, 1.0);  // 40 minutes of unbroken play
  run->store.OnInAppPurchaseEnd.Raise(true);
  run->ads.OnRewardedAdClose.Raise(true);
  run->Pause().OnApplicationPause(true);
  run->Pause().OnApplicationPause(false);
  run->RunFor(10 * 60, 1.0);
  run->store.OnInAppPurchaseEnd.Raise(true);  // after the last pause: must survive the change
  const int seconds = run->module.Manager()->TotalGameSeconds();
  // A scene change clears the module and sets it up again.
  ModulesManager next;
  next.AddModule(run->module);
  run->modules.Unload(next);
  next.Load(*run->engine);
  // A step of zero keeps the clock still while loading, so the played seconds can be compared
  // exactly below.
  for (int i = 0; i < 10 && !next.IsLoaded(); ++i) run->Frames(1, 0);
  auto& c = run->Counters();
  EXPECT_EQ(c.timesOpenedTheGame, 1);
  EXPECT_EQ(c.sessionsCount, 1);
  // Going back to an earlier save on the scene change would lose the second purchase and give 1.
  EXPECT_EQ(c.timesPaid, 2);
  EXPECT_EQ(c.totalRewardedAdsCompleted, 1);
  EXPECT_EQ(run->events, (std::vector<std::string>{"session", "day"}));
  EXPECT_EQ(run->module.Manager()->TotalGameSeconds(), seconds);
  // Stopping wrote them: the next run reads them.
  run->Quit();
  run.reset();
  // Fifty minutes were played, so this launch comes about five minutes after the quit.
  auto again = RunAt(kMonday1200 + 55 * kMinute);
  EXPECT_EQ(again->Counters().timesPaid, 2);
  // About 3000 seconds were played; time added again on the scene change or on quitting would land
  // far above that.
  EXPECT_NEAR(again->Counters().savedGameSeconds, seconds, 1);  // each second of game time once
}

TEST_F(GameStateTest, PurchasesAdsAndTheTutorialFlag) {
  auto run = RunAt(kMonday1200);
  std::vector<int> paid;
  run->Counters().OnTimesPaidChange.Subscribe([&](int n) { paid.push_back(n); });
  // A false result stands for a purchase or an ad that was not completed, and neither counter
  // moves.
  run->store.OnInAppPurchaseEnd.Raise(false);
  run->store.OnInAppPurchaseEnd.Raise(true);
  run->ads.OnRewardedAdClose.Raise(false);
  run->ads.OnRewardedAdClose.Raise(true);
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_EQ(run->Counters().totalRewardedAdsCompleted, 1);
  int changes = 0;
  run->Counters().OnTutorialActiveChange.Subscribe([&] { ++changes; });
  run->Counters().SetTutorialActive(true);
  run->Counters().SetTutorialActive(true);
  // Setting the value it already has raises no event.
  EXPECT_EQ(changes, 1);
}

TEST_F(GameStateTest, TheNextLocationIsAnnouncedOnceAffordableAndItsPriceReleased) {
  auto run = std::make_unique<GameRun>(folder.Path(), kMonday1200);
  run->locations.lastUnlocked = 1;
  // Location 1 counts as announced already, so the next candidate is index 2. The restored flag
  // below makes the module keep these values when it starts.
  run->Counters().multimanagementPurchaseAvailable = 1;
  run->Counters().restored = true;  // as if read from a save
  run->Start();
  auto& prices = run->locations.prices;
  EXPECT_EQ(prices[2].OnCanPayChange.Count(), 1);
  std::vector<int> announced;
  run->Counters().OnMultiManagementPurchaseAvailableChange.Subscribe([&](int i) { announced.push_back(i); });
  // A change to not payable must neither announce the location nor drop the subscription, or the
  // next line would go unheard.
  prices[2].Become(false);
  prices[2].Become(true);
  EXPECT_EQ(announced, std::vector<int>{2});
  EXPECT_EQ(run->Counters().multimanagementPurchaseAvailable, 2);
  EXPECT_EQ(prices[2].OnCanPayChange.Count(), 0);
  run->module.Stop();
  // The subscription was already released by the announcement, and stopping afterwards must leave
  // the count at zero.
  EXPECT_EQ(prices[2].OnCanPayChange.Count(), 0);
}

TEST_F(GameStateTest, FirstTimeFlowAcceptsOnlyTheNextStep) {
  struct Case {
    int saved;
    int afterLoad;
  };
  // Step 1 moves on to 2 by itself during the load, 7 and 18 stay, and 25 lies past the last step
  // and is brought back to 18.
  for (auto c : {Case{1, 2}, Case{7, 7}, Case{18, 18}, Case{25, 18}}) {
    SCOPED_TRACE(c.saved);
    test::TempFolder data;
    {
      GameRun first(data.Path(), kMonday1200);
      first.Start();
      first.Frames(1);
      // Planted directly in the counters and the save data, since the controller accepts only the
      // next step and could not jump to these values.
      first.Counters().currentFirstTimeFlowStep = static_cast<EFirstTimeFlowStep>(c.saved);
      first.module.Persistence()->Save();
      first.module.Persistence()->Data()._currentFirstTimeFlowStep = c.saved;
      first.module.Persistence()->SetData(std::make_unique<GameStateSaveData>(first.module.Persistence()->Data()),
                                          first.module.Persistence()->FileName(), false);
    }
    GameRun run(data.Path(), kMonday1200 + 5 * kMinute);
    std::vector<int> steps;
    run.module.OnSetup.Subscribe([&] {
      run.module.GetFtueStateController()->OnFirstTimeFlowStepRegister.Subscribe(
          [&](EFirstTimeFlowStep s) { steps.push_back(static_cast<int>(s)); });
    });
    run.Start();
    run.Frames(1);
    auto* ftue = run.module.GetFtueStateController();
    EXPECT_EQ(static_cast<int>(ftue->CurrentFirstTimeFlowStep()), c.afterLoad);
    if (c.saved == 7) {
      // With 7 as the current step only 8 is accepted, so one event is expected from these three
      // calls. The false on the last one lets the step count without saving it, which leaves 7 in
      // the data.
      ftue->RegisterFirstTimeFlowStep(EFirstTimeFlowStep::ProduceVehicle_Press);  // 9 before 8
      ftue->RegisterFirstTimeFlowStep(EFirstTimeFlowStep::ProduceStaff_Press);    // 7 again
      ftue->RegisterFirstTimeFlowStep(EFirstTimeFlowStep::UnlockVehiclesGenerator_Press, false);
      EXPECT_EQ(steps, std::vector<int>{8});
      EXPECT_EQ(run.module.Persistence()->Data()._currentFirstTimeFlowStep, 7);  // not written
    } else if (c.saved == 1) {
      // The restored step 1 is not announced again, only the step that follows it.
      EXPECT_EQ(steps, std::vector<int>{2});
    } else {
      // Reached by the saves of 18 and 25. Nothing comes after 18, so even the next number is
      // refused, and the load itself announced no step.
      ftue->RegisterFirstTimeFlowStep(static_cast<EFirstTimeFlowStep>(19));
      EXPECT_TRUE(steps.empty());
    }
  }
}

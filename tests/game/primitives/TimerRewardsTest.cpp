// Timer-refilled rewards: allowance, refills by restart mode, restarts across time away, increments, conditions.
#include "EconomyFixture.h"
#include "TestBlocks.h"
#include "primitives/equations/Equations.h"
#include "primitives/holders/ConfigJson.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// Checks an allowance of rewards that a timer refills: takes spend actions, and Run moves the
// clocks until the ten-second countdown gives one back. The module, its settings and the timer
// last for the whole test, while the list and the controller pointer are renewed by each Start.
// Stop followed by Start therefore stands for a restart over the same saves, and Stop has to come
// first. The global tally shows what was granted, apart from how many actions are left.
struct TimerRewardsTest : EconomyFixture {
  TimerActionRewardedModule module;
  TimerActionRewardedSettings timerSettings;
  std::unique_ptr<ModulesManager> list;
  TimerActionRewardedController* controller = nullptr;
  CountdownTimer* timer = nullptr;

  TimerRewardsTest() {
    gTally = 0;
    module.SetKey("TimerActionRewarded");
    module.SetSettings(&timerSettings);
    UseJsonSaves(timerSettings);
    // The settings take ownership of the countdown; the plain pointer is taken before the move so
    // that tests can watch the timer itself.
    auto countdown = std::make_unique<CountdownTimer>();
    countdown->_countdownDuration = 10;
    timer = countdown.get();
    timerSettings._refreshTimer = std::move(countdown);
    timerSettings._maxActions = 3;
    timerSettings._reward = Tally(1);
  }
  // Runs even when the test has already stopped, so Stop must bear being called twice in a row.
  ~TimerRewardsTest() override { Stop(); }
  // Stands for a later module of the list (special improvements) that replays its levels while the list loads.
  struct ReplayModule : Module {
    std::function<void()> replay;
    void RunInit(Callback callback) override {
      // Replays before reporting back, so the levels arrive while the list is still loading.
      replay();
      callback();
    }
  };
  // The optional module is added behind the rewards module, the order its replay relies on. The
  // list does not own it and Stop does not clear it, so the test must do that before loading it
  // again.
  void Start(ReplayModule* after = nullptr) {
    list = std::make_unique<ModulesManager>();
    list->AddModule(module);
    if (after) list->AddModule(*after);
    Load(*list);
    controller = module.Controller();
  }
  // Waits for the saves first, so that the next Start reads finished files. The timer belongs to
  // the settings, which outlive the run, so it is stopped by hand.
  void Stop() {
    saves.WaitAll();
    module.Clear();
    timer->Stop();
  }
};

}  // namespace

TEST_F(TimerRewardsTest, FirstRunStartsFullWithAFullPeriod) {
  Start();
  EXPECT_EQ(controller->ActionsLeft(), 3);
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_NEAR(controller->RefreshTime() - TimerClock::RealNow(), 10, 0.1);
}

TEST_F(TimerRewardsTest, RefillsFollowTheRestartMode) {
  struct Case {
    ERestartTimerMode mode;
    bool runningWhenFull;
  };
  for (auto [mode, runningWhenFull] :
       {Case{ERestartTimerMode::WhenCanAddActions, false}, {ERestartTimerMode::Always, true}}) {
    timerSettings._restartTimerMode = mode;
    Start();
    for (int i = 0; i < 3; ++i) controller->TakeReward();
    EXPECT_EQ(controller->ActionsLeft(), 0);
    EXPECT_FALSE(controller->CanTakeReward());
    for (int left = 1; left <= 3; ++left) {
      // A timer ends strictly after its time, hence a little more than 10 seconds. The excess adds
      // up to only 0.6 seconds over three periods, so each pass sees exactly one refill.
      Run(10.2);
      EXPECT_EQ(controller->ActionsLeft(), left);
    }
    // With the allowance full, one mode lets the timer rest and the other keeps it running; the
    // further period below shows that even then the count stays at the maximum of 3.
    EXPECT_EQ(timer->IsRunning(), runningWhenFull);
    Run(10.2);
    EXPECT_EQ(controller->ActionsLeft(), 3);
    Stop();
  }
  // Three takes in each of the two modes at 1 apiece; a refill restores an action and grants
  // nothing.
  EXPECT_EQ(gTally, 6);
}

TEST_F(TimerRewardsTest, ManualModeWaitsForAFeatureToStartTheTimer) {
  timerSettings._restartTimerMode = ERestartTimerMode::Manual;
  Start();
  controller->TakeReward();
  controller->TakeReward();
  // The timer started by the load still ends once, which brings 1 action up to 2. It then stays
  // idle until StartTimer, although there is room for another.
  Run(10.2);
  EXPECT_EQ(controller->ActionsLeft(), 2);
  EXPECT_FALSE(timer->IsRunning());
  controller->StartTimer();
  Run(10.2);
  EXPECT_EQ(controller->ActionsLeft(), 3);
}

TEST_F(TimerRewardsTest, SurvivesARestartAndTimeAwayRestoresTheAllowance) {
  Start();
  controller->TakeReward();
  controller->TakeReward();
  Run(3);
  Stop();
  Start();
  EXPECT_EQ(controller->ActionsLeft(), 1);
  // 3 of the 10 seconds had passed, so 7 remain: the restart resumes the saved period and does not
  // begin a new one.
  EXPECT_NEAR(controller->RefreshTime() - TimerClock::RealNow(), 7, 0.2);
  Stop();
  Away(60);
  Start();
  EXPECT_EQ(controller->ActionsLeft(), 3);  // the whole allowance, though a refill gives one
}

TEST_F(TimerRewardsTest, FreeTakesAndTheTakeCondition) {
  Start();
  TakeTimerActionRewardCondition condition(&module, std::make_unique<SimpleValueEquation>(2));
  auto watcher = condition.GetController();
  int completes = 0;
  watcher->OnComplete.Subscribe([&](IConditionController&) { ++completes; });
  EXPECT_FALSE(watcher->Start());
  int taken = 0;
  controller->OnTakeReward.Subscribe([&](IRewardController&) { ++taken; });
  // A free take grants the reward, raises OnTakeReward and counts towards the condition, but
  // leaves the allowance at 3. The ordinary take that follows is the second, which completes the
  // condition once.
  controller->TakeReward(true);
  EXPECT_EQ(controller->ActionsLeft(), 3);
  controller->TakeReward();
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(gTally, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(condition.GetController(2, 2)->Check());

  Stop();
  timerSettings._isFree = true;
  Start();
  // With `_isFree` set the count reads 1, although 2 were left before the restart, and a take does
  // not lower it.
  EXPECT_EQ(controller->ActionsLeft(), 1);
  controller->TakeReward();
  EXPECT_EQ(controller->ActionsLeft(), 1);
  timerSettings._isFree = false;
}

TEST_F(TimerRewardsTest, IncrementsCountOncePerLevelAfterEveryLoad) {
  IncrementTimerActionsAction action(&module, 2);
  Start();
  EXPECT_TRUE(action.GetController()->Execute({1}));  // loaded: allowance and actions both grow
  EXPECT_EQ(controller->TotalActions(), 5);
  EXPECT_EQ(controller->ActionsLeft(), 5);
  Stop();
  EXPECT_FALSE(action.GetController()->Execute({1}));  // refused while not initialised
  ReplayModule later;
  later.SetKey("Later");
  later.replay = [&] {
    auto replay = action.GetController();
    EXPECT_TRUE(replay->Execute({2, 0}));  // two saved levels
    EXPECT_TRUE(replay->Execute({2, 0}));  // replayed again: still two steps
  };
  // Level 2 counted from 0 is two steps of 2, so the total is 3 + 4 = 7. The second load has to
  // give the same total, which shows that increments do not pile up from one load to the next.
  for (int load = 0; load < 2; ++load) {
    Start(&later);
    EXPECT_EQ(controller->TotalActions(), 7);
    EXPECT_EQ(controller->ActionsLeft(), 5);  // the saved count already holds the earlier increments
    later.Clear();
    Stop();
  }
}

TEST_F(TimerRewardsTest, RemoteDocumentsReplaceTheirValuesAndBadOnesAreLogged) {
  CountdownTimer remoteTimer;
  remoteTimer._countdownDuration = 30;
  TimerActionRewardedConfig config;
  config.maxActions = 6;
  config.timerConfig = TimerConfig(&remoteTimer);
  TimerActionRewardedSettings settings;
  settings.FromJson(WriteConfigJson(config));
  EXPECT_EQ(settings.MaxActions(), 6);
  EXPECT_EQ(dynamic_cast<CountdownTimer&>(*settings.RefreshTimer()).CountdownDuration(), 30);
  Log::ResetErrorCount();
  // A value of the wrong type and a root that is not an object each log one error, and the 6 read
  // earlier stays.
  settings.FromJson("{\"maxActions\": \"six\"}");
  settings.FromJson("[]");
  EXPECT_EQ(Log::ErrorCount(), 2);
  EXPECT_EQ(settings.MaxActions(), 6);
  Log::ResetErrorCount();
}

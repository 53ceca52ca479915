// The reward ladder: unlocks, cycles and their multipliers, time away, restarts and damaged saves.
#include "EconomyFixture.h"
#include "TestBlocks.h"
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// Runs a ladder of three rewards on a ten second countdown and restarts it from its save file.
// Start loads the module into a new manager and fetches its controller, and Stop finishes the
// saves, clears the module and halts the timer. A test moves time with Run while the ladder is
// loaded, or with Away between a Stop and a Start. Rewards add to the shared gTally, which shows
// what was paid.
struct LadderTest : EconomyFixture {
  TimerActionProgresiveRewardModule module;
  TimerActionProgresiveRewardSettings ladder;
  std::unique_ptr<ModulesManager> list;
  TimerActionProgresiveRewardController* controller = nullptr;
  CountdownTimer* timer = nullptr;

  LadderTest() {
    // The tally is shared by all tests, so each one begins by clearing it.
    gTally = 0;
    module.SetKey("TimerActionProgresiveReward");
    module.SetSettings(&ladder);
    UseJsonSaves(ladder);
    auto countdown = std::make_unique<CountdownTimer>();
    countdown->_countdownDuration = 10;
    // The settings take over the countdown two lines below, and this pointer stays for looking at
    // it.
    timer = countdown.get();
    ladder._refreshTimer = std::move(countdown);
    // The amounts are powers of ten, so the digits of the tally tell which reward was paid and how
    // often: 111 means each one once.
    for (double amount : {1.0, 10.0, 100.0}) ladder._rewards.push_back(Tally(amount));
  }
  ~LadderTest() override { Stop(); }
  void Start() {
    // A new manager stands for a new run of the game, while the module and settings are reused.
    // The controller is fetched again because the one from the previous run is not to be used.
    list = std::make_unique<ModulesManager>();
    list->AddModule(module);
    Load(*list);
    controller = module.Controller();
  }
  void Stop() {
    saves.WaitAll();
    module.Clear();
    // The timer belongs to the settings, which outlive the module's Clear, so it is stopped
    // separately.
    timer->Stop();
  }
  std::string LadderPath() { return (folder.Path() / "TimerActionProgresiveReward_1.gd").string(); }
};

}  // namespace

TEST_F(LadderTest, OneUnlockPerPeriodAfterEachTakeAndANewCycleAfterTheLast) {
  ladder._activateFirstReward = true;
  Start();
  EXPECT_TRUE(controller->CanTakeReward());
  // The first reward needs no waiting, so the countdown begins only when it is taken.
  EXPECT_FALSE(timer->IsRunning());
  controller->TakeReward();
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_FALSE(controller->CanTakeReward());
  // Just over one period of 10 seconds, enough for one unlock.
  Run(10.2);
  EXPECT_EQ(controller->UnlockedRewardIndex(), 1);
  EXPECT_FALSE(timer->IsRunning());  // no auto restart: it waits for the next take
  controller->TakeReward();
  Run(10.2);
  auto taken = controller->TakeReward();
  EXPECT_EQ(gTally, 111);
  EXPECT_EQ(controller->CurrentCycle(), 1);
  EXPECT_EQ(controller->CurrentRewardIndex(), 0);
  // Taking the third reward wraps the position from 2 to 0 and opens cycle 1. Nothing is unlocked
  // there yet, even with _activateFirstReward set.
  EXPECT_EQ(controller->UnlockedRewardIndex(), -1);
  ASSERT_NE(taken, nullptr);
}

TEST_F(LadderTest, CyclesMultiplyAndARestartMultipliesTheFreshControllers) {
  ladder._activateFirstReward = true;
  ladder._autoRestartTimer = true;
  ladder._multiplyRewardsTimesCycle = true;
  Start();
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (int i = 0; i < 3; ++i) {
      while (!controller->CanTakeReward()) Run(1);
      controller->TakeReward();
    }
  }
  // The multiplier is the cycle number plus one: the first round pays 111 and the second twice
  // that.
  EXPECT_EQ(gTally, 111 + 222);
  Stop();
  gTally = 0;
  Start();
  EXPECT_EQ(controller->CurrentCycle(), 2);
  while (!controller->CanTakeReward()) Run(1);
  controller->TakeReward();
  // The restored cycle is 2, so the first reward pays 1 * 3. This shows that the multiplier also
  // reaches controllers made after a restart.
  EXPECT_EQ(gTally, 3);
}

TEST_F(LadderTest, TimeAwayUnlocksOneRewardWithOrWithoutAutoRestart) {
  for (bool autoRestart : {false, true}) {
    ladder._autoRestartTimer = autoRestart;
    // Removes the save of the previous pass, so both settings start from an untouched ladder.
    std::remove(LadderPath().c_str());
    Start();
    EXPECT_EQ(controller->UnlockedRewardIndex(), -1);
    Stop();
    // 95 seconds cover nine full periods, yet only the first reward is unlocked on return.
    Away(95);
    Start();
    EXPECT_EQ(controller->UnlockedRewardIndex(), 0) << autoRestart;
    EXPECT_EQ(timer->IsRunning(), autoRestart);
    Stop();
  }
}

TEST_F(LadderTest, AWaitingRewardStartsNoTimerAtInitialisation) {
  ladder._activateFirstReward = true;
  Start();
  Stop();
  Start();
  EXPECT_TRUE(controller->CanTakeReward());
  EXPECT_FALSE(timer->IsRunning());
}

TEST_F(LadderTest, SavedIndexesAreClampedToTheLadder) {
  struct Case {
    const char* file;
    int current, unlocked;
  };
  // The first row is too high, so both indexes drop to 2, the last of three rewards, and the
  // negative cycle becomes 0. The second row has no cycle at all and also ends at 0.
  for (auto [file, current, unlocked] :
       {Case{R"({"_currentRewardIndex": 9, "_refreshTimestamp": 0, "_unlockedRewardIndex": 12, "_currentCycle": -4})",
             2, 2},
        {R"({"_currentRewardIndex": 1, "_refreshTimestamp": 0, "_unlockedRewardIndex": -7})", 1, 0}}) {
    WriteText(LadderPath(), file);
    Start();
    EXPECT_EQ(controller->CurrentRewardIndex(), current);
    EXPECT_EQ(controller->UnlockedRewardIndex(), unlocked);  // the second passed its end while away: one unlock
    EXPECT_EQ(controller->CurrentCycle(), 0);
    EXPECT_NE(controller->TakeReward(), nullptr);
    Stop();
  }
}

// Conditions on days played, sessions and payments, waiting for the game state; the current-scene condition.
#include "EconomyFixture.h"
#include "framework/pause/PauseManager.h"
#include "primitives/conditions/PlayerStateConditions.h"

using namespace bw;
using namespace bw::test;

namespace {

struct PlayerStateTest : EconomyFixture {
  GameStateSettings gameSettings;
  GameStateModule gameState;
  ModulesManager list;
  IRewardedAdSource ads;
  IPurchaseResultSource store;
  // This is a reference to the engine's own service, so the conditions see what the tests write.
  // Writing a number announces nothing until its event is raised.
  GameStateCounters& counters = engine->Service<GameStateCounters>();
  int progress = 0, completes = 0;

  PlayerStateTest() {
    UseJsonSaves(gameSettings);
    gameState.SetKey("GameState");
    gameState.SetSettings(&gameSettings);
    gameState.SetAds(&ads);
    gameState.SetInAppPurchases(&store);
    PauseManager::Instance(*engine);
    list.AddModule(gameState);
  }
  ~PlayerStateTest() override { gameState.Clear(); }
  void Listen(IConditionController& c) {
    c.OnProgress.Subscribe([this](IConditionController&) { ++progress; });
    c.OnComplete.Subscribe([this](IConditionController&) { ++completes; });
  }
  void NewDay() {
    // The count changes before the event, so listeners that read it see the new day.
    counters.daysPlayed += 1;
    counters.OnDayChange.Raise();
  }
};

}  // namespace

TEST_F(PlayerStateTest, DayConditionsWaitForTheGameStateAndWatchTheDayCount) {
  DaysPlayedCondition atLeast(&gameState, 3);
  ExactDaysPlayedCondition exactly(&gameState, 3);
  auto a = atLeast.GetController(), e = exactly.GetController();
  Listen(*a);
  Listen(*e);
  EXPECT_FALSE(a->Start());  // not initialised yet: waits
  EXPECT_FALSE(e->Start());
  Load(list);
  // Sets the count to 2 so that NewDay brings it to exactly 3, where both conditions complete.
  counters.daysPlayed = 2;
  NewDay();
  EXPECT_EQ(completes, 2);
  NewDay();
  EXPECT_TRUE(e->Check());  // once met it stays met
  ExactDaysPlayedCondition late(&gameState, 3);
  // A controller first started on day 4 has missed day 3. Only one that saw the match stays met.
  EXPECT_FALSE(late.GetController()->Start());
  // This condition cannot be resumed from saved numbers.
  EXPECT_THROW(late.GetController(1, 0), NotImplemented);
}

TEST_F(PlayerStateTest, PayerConditionTurnsBothWays) {
  Load(list);
  counters.timesPaid = 0;
  IsAPayerCondition never(&gameState, false);
  // The condition asks for a player who has not paid, and with a count of 0 it is met at the
  // start.
  EXPECT_TRUE(never.GetController()->Start());
  IsAPayerCondition payer(&gameState, true);
  auto c = payer.GetController();
  Listen(*c);
  EXPECT_FALSE(c->Start());
  counters.timesPaid = 1;
  counters.OnTimesPaidChange.Raise(1);
  EXPECT_EQ(completes, 1);
  auto watcher = never.GetController();
  // Set back to 0 so that the watcher starts as met, before the later payment turns it.
  counters.timesPaid = 0;
  EXPECT_TRUE(watcher->Start());
  Listen(*watcher);
  counters.timesPaid = 2;
  watcher->Check();  // a status change while watched: unmet, only progress
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(progress, 2);
}

TEST_F(PlayerStateTest, SessionCountAndInterval) {
  counters.sessionsCount = 5;
  SessionsCountCondition five(5);
  auto now = five.GetController();
  Listen(*now);
  // The fifth session is already running, so the condition completes during Start. The listener
  // has to be attached before that.
  EXPECT_TRUE(now->Start());
  EXPECT_EQ(completes, 1);

  SessionsIntervalCondition every3(3);
  struct Step {
    int sessions;
    double progress;
    bool met;
  };
  counters.sessionsCount = 1;
  auto c = every3.GetController();
  // The earlier condition has already counted one completion in the same field.
  completes = 0;
  Listen(*c);
  EXPECT_FALSE(c->Start());
  // Sessions divisible by 3 are met with full progress. In between, progress is 3 minus the
  // remainder: session 4 gives 3 - 1 and session 5 gives 3 - 2.
  for (auto [sessions, expected, met] : {Step{3, 3, true}, {4, 2, false}, {5, 1, false}, {6, 3, true}}) {
    counters.sessionsCount = sessions;
    counters.OnSessionChange.Raise();
    EXPECT_EQ(c->Progress(), expected) << sessions;
    EXPECT_EQ(c->Check(), met);
  }
  // Sessions 3 and 6 each complete it. Check may report again, so the count is a lower limit.
  EXPECT_GE(completes, 2);
}

TEST_F(PlayerStateTest, CurrentSceneCondition) {
  SceneInfoModel restaurant, other;
  restaurant.Set("Restaurant1");
  other.Set("Restaurant2");
  engine->Service<ScenesManager>().SetCurrentScene({"Restaurant2"});
  CurrentSceneCondition here;
  here._scene.Set(&restaurant);
  EXPECT_FALSE(here.GetController()->Start());
  // The flag turns the test round: Restaurant2 is current, so any scene but Restaurant1 is met.
  // Moving to Restaurant1 then undoes it, so this condition does not stay met.
  here._isAnySceneButThis = true;
  EXPECT_TRUE(here.GetController()->Start());
  engine->Service<ScenesManager>().SetCurrentScene({"Restaurant1"});
  EXPECT_FALSE(here.GetController()->Check());
  // It has no config form, so a holder refuses it.
  EXPECT_THROW(ConditionConfig{&here}, NotImplemented);
}

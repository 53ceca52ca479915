// One manager: tokens and levels, the paid level-up, the timed and passive skill on its line, one manager per
// line, and the restore of all of them from the save file with the time away.
#include <fmt/format.h>

#include "ManagersFixture.h"

using namespace bw;
using namespace bw::test;
using State = GeneratorManagerController::EManagerState;

namespace {
// Follows managers from their first tokens to a skill working on a production line, and checks the
// line's multiplier, the order of events and the save file. Models are created with Manager()
// before Start(), and their controllers are fetched with Get() afterwards. Ten tokens bring a
// manager to level 1, SwapCurrentGenerator binds it to a line, and Active() starts a timed skill
// there. Kitchen and Hall belong to different groups, which matters when a saved assignment is
// restored. Restore tests either restart on what was saved or write the save record themselves.
struct ManagerControllerTest : ManagersFixture {
  MergeableGeneratorGroup& meals = Group("Meals");
  MergeableGeneratorGroup& staff = Group("Staff");
  GeneratorManagerRarity& common = Rarity("Common");
  MergeableGeneratorModel& kitchen = GroupLine("Kitchen", meals);
  MergeableGeneratorModel& hall = GroupLine("Hall", staff);
  std::vector<std::string> events;

  // Writes each signal down as text so that a test can compare order as well as content. States
  // appear as numbers: 1 is Available, 2 Active and 3 Cooldown. Only assignment entries name their
  // manager, so with two managers listening a bare state entry does not tell whose it is.
  void Listen(GeneratorManagerController& m) {
    m.OnTokenAmountChange.Subscribe([this](auto&, int t) { events.push_back(fmt::format("tokens {}", t)); });
    m.OnLevelChange.Subscribe([this](auto&, int l) { events.push_back(fmt::format("level {}", l)); });
    m.OnStateChange.Subscribe([this](auto&, State s) { events.push_back(fmt::format("state {}", int(s))); });
    m.OnAssignedGeneratorChange.Subscribe([this, &m](auto&, MergeableGeneratorModel* l) {
      events.push_back(m.Model().Key() + " to " + (l ? l->Key() : "-"));
    });
  }
  // The part of the line's power that comes from a skill: 1 with none running, 2 under a level 1
  // skill.
  double Power(MergeableGeneratorModel& line) { return line.Controller()->PowerTemporaryMultiplier(); }
};
}  // namespace

TEST_F(ManagerControllerTest, TokensPayForLevelsThatAreTakenOneAtATime) {
  Manager("Ada", common, meals);
  Start();
  auto& ada = Get("Ada");
  Listen(ada);
  Managers().OnManagerLevelUp.Subscribe([this](auto&, int l) { events.push_back(fmt::format("managers {}", l)); });
  ada.AddTokens(9);
  EXPECT_EQ(ada.CurrentLevel(), 0);
  ada.AddTokens(1);  // exactly cost(0)
  // The single token that reaches the cost sets off the whole chain: the token count changes
  // first, then the level, then the module passes the level on, and only then does the manager
  // become available.
  EXPECT_EQ(events, (std::vector<std::string>{"tokens 9", "tokens 10", "level 1", "managers 1", "state 1"}));
  EXPECT_NE(ManagersFile().find("\"_currentLevel\":1"), std::string::npos) << ManagersFile();
  ada.AddTokens(15);  // 25: 15 of 20 within level 1
  EXPECT_EQ(ada.TokenProgress(), 15);
  EXPECT_EQ(ada.CurrentLevelTokenCost(), 20);
  EXPECT_FALSE(ada.CanLevelUp());
  ada.AddTokens(500);
  EXPECT_EQ(ada.CurrentLevel(), 1);  // no automatic level-up past the first
  // 525 tokens would be enough for level 5, but the current level moves only by one with each
  // successful level-up.
  EXPECT_EQ(ada.GetRealLevelFromTokenAmount(ada.TokenAmount()), 5);
  EXPECT_TRUE(ada.TryLevelUp());
  EXPECT_EQ(ada.CurrentLevel(), 2);
  // Paid: price(2) = 200 taken, from a committed balance that covers it exactly.
  Give(199);
  EXPECT_FALSE(ada.TryPurchaseLevel());
  // Adds to the 199 already there, making exactly the price of 200, so the purchase leaves 0. The
  // refused attempt took nothing.
  Give(1);
  EXPECT_TRUE(ada.TryPurchaseLevel());
  EXPECT_DOUBLE_EQ(coins.FrameCurrencyValue(), 0);
  // These level-ups cost no coins, the balance being 0 by now. The loop ends when the manager is
  // at the top level and the call returns false.
  while (ada.TryLevelUp()) {
  }
  EXPECT_TRUE(ada.Maxed());
  EXPECT_FALSE(ada.CanLevelUp());
  EXPECT_FALSE(ada.CanPurchaseLevelUp());
}

TEST_F(ManagerControllerTest, ATimedSkillRunsItsEffectThenItsCooldown) {
  Manager("Ada", common, meals);
  Start();
  auto& ada = Get("Ada");
  ada.AddTokens(10);
  ada.SwapCurrentGenerator(&kitchen, &production);
  Listen(ada);
  ada.Active();
  EXPECT_DOUBLE_EQ(Power(kitchen), 2);
  ada.Tick(29.5);
  EXPECT_EQ(ada.State(), State::Active);
  ada.Tick(0.7);  // crosses 30 s by 0.2 s
  EXPECT_EQ(ada.State(), State::Cooldown);
  // RemainingTime counts up from the start of the current state, despite its name. The ticks add
  // up to 30.2 s, so the 0.2 s beyond the effect is carried into the cooldown and not lost.
  EXPECT_NEAR(ada.RemainingTime(), 0.2, 1e-4);
  EXPECT_DOUBLE_EQ(Power(kitchen), 1);
  Run(60);
  EXPECT_EQ(ada.State(), State::Available);
  EXPECT_EQ(events, (std::vector<std::string>{"state 2", "state 3", "state 1"}));
}

TEST_F(ManagerControllerTest, ALineHasOneManagerAndADisplacedTimedSkillCoolsDown) {
  Manager("Ada", common, meals);
  Manager("Bea", common, meals);
  Start();
  auto& ada = Get("Ada");
  auto& bea = Get("Bea");
  for (auto* m : {&ada, &bea}) {
    m->AddTokens(10);
    Listen(*m);
  }
  ada.SwapCurrentGenerator(&kitchen, &production);
  ada.Active();
  // Drops the entries from Ada's own assignment and activation, so that only the displacement is
  // compared.
  events.clear();
  int relayed = 0;
  Managers().OnManagerAssignedGeneratorChange.Subscribe([&](auto& m, auto* l) {
    ++relayed;
    EXPECT_EQ(&m, &bea);
    EXPECT_EQ(l, &kitchen);
  });
  bea.SwapCurrentGenerator(&kitchen, &production);
  // Bea is bound first, and only then does Ada go into cooldown and lose her line. A listener to
  // Bea's event must not expect Ada to be unbound already. The module passes on Bea's assignment
  // but not Ada's removal, hence one relayed event.
  EXPECT_EQ(events, (std::vector<std::string>{"Bea to Kitchen", "state 3", "Ada to -"}));
  EXPECT_EQ(relayed, 1);
  EXPECT_EQ(ada.CurrentGenerator(), nullptr);
  EXPECT_DOUBLE_EQ(Power(kitchen), 1);  // Ada's effect left with her
  bea.Active();
  EXPECT_DOUBLE_EQ(Power(kitchen), 2);
  // The line's whole multiplier is 2 and not 4, so nothing of Ada's effect is left to stack with
  // Bea's.
  EXPECT_EQ(kitchen.Controller()->PowerMultiplier(), 2);
}

TEST_F(ManagerControllerTest, APassiveSkillIsOnWhileBound) {
  Manager("Pip", common, staff, true);
  Start();
  auto& pip = Get("Pip");
  pip.AddTokens(10);
  Listen(pip);
  // Binding alone switches a passive skill on, with no call to Active(), and unbinding switches it
  // off without a cooldown.
  pip.SwapCurrentGenerator(&hall, &production);
  EXPECT_EQ(pip.State(), State::Active);
  EXPECT_DOUBLE_EQ(Power(hall), 2);
  Run(120);  // no timer runs for it
  EXPECT_EQ(pip.State(), State::Active);
  pip.SwapCurrentGenerator(nullptr, &production);
  EXPECT_EQ(pip.State(), State::Available);
  EXPECT_DOUBLE_EQ(Power(hall), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Pip to Hall", "Pip to -"}));  // no state events
  Restart();
  EXPECT_EQ(Get("Pip").State(), State::None);  // unbound since start-up
}

TEST_F(ManagerControllerTest, ARestoredSkillCountsTheTimeAway) {
  struct Case {
    double away;
    State state;
    // Time already spent in the expected state. With 40 s away, 10 + 40 = 50 s, less the 30 s
    // effect, leaves 20 s of cooldown. With 100 s away, 110 s is past effect and cooldown
    // together, 90 s, so the skill is ready and the count is 0.
    float elapsed;
    double power;
  };
  // Saved Active 10 s into a 30 s effect with a 60 s cooldown; a clock set back counts as no time away.
  for (const Case& c : {Case{100, State::Available, 0, 1}, Case{40, State::Cooldown, 20, 1},
                        Case{5, State::Active, 15, 2}, Case{-3600, State::Active, 10, 2}}) {
    SCOPED_TRACE(c.away);
    GeneratorManagersSaveData record;
    GeneratorManagerData ada;
    ada._key = "Ada";
    ada._currentLevel = 1;
    ada._tokenAmount = 10;
    ada._currentGenerator = "Kitchen";
    ada._currentGeneratorModule = "Restaurant0Generators";
    ada._remainingTime = 10;
    ada._currentState = int(State::Active);
    // The time away comes from backdating the record, not from moving the clock. The negative case
    // dates it an hour ahead.
    record.Fill({ada}, engine->Service<TimeHelper>().GetTimestamp() - c.away);
    ASSERT_TRUE(JsonPersistenceProvider().SaveData(saves, record, Path("Managers_1.gd")));
    // The models are made once, on the first pass. Later passes restart on them and read the
    // record just written.
    if (managerModels.empty()) {
      Manager("Ada", common, meals);
      Manager("Bea", common, meals);  // not in the file: new
      Start();
    } else {
      Restart();
    }
    EXPECT_EQ(Get("Ada").State(), c.state);
    EXPECT_NEAR(Get("Ada").RemainingTime(), c.elapsed, 0.1);
    EXPECT_EQ(Get("Ada").CurrentGenerator(), &kitchen);
    EXPECT_DOUBLE_EQ(Power(kitchen), c.power);
    EXPECT_EQ(Get("Bea").CurrentLevel(), 0);
  }
}

TEST_F(ManagerControllerTest, ASavedLineOfAnotherGroupOrMissingLeavesTheManagerUnassigned) {
  Manager("Ada", common, meals);
  Manager("Cid", common, meals);
  Start();
  Get("Ada").AddTokens(10);
  Get("Cid").AddTokens(30);
  // Binding at run time accepts a line of another group, but the restore does not, so Ada comes
  // back without one.
  Get("Ada").SwapCurrentGenerator(&hall, &production);  // the screens never offer this
  Get("Cid").SwapCurrentGenerator(&kitchen, &production);
  // Makes the saved line impossible to load. Cid loses only the assignment and keeps all 30
  // tokens.
  provider->assets.erase("Kitchen");
  Restart();
  EXPECT_EQ(Log::ErrorCount(), 1);  // the failed load of the missing line, and the restore still ended
  Log::ResetErrorCount();
  EXPECT_EQ(Get("Ada").CurrentGenerator(), nullptr);
  EXPECT_EQ(Get("Cid").CurrentGenerator(), nullptr);
  EXPECT_EQ(Get("Cid").TokenAmount(), 30);
  EXPECT_EQ(Get("Ada").State(), State::Available);
}

TEST_F(ManagerControllerTest, RestoredTokensKeepTheFloorOfTheLevelBelowAndUnknownRecordsGo) {
  Manager("Ada", common, meals);
  GeneratorManagersSaveData record;
  GeneratorManagerData ada, ghost;
  ada._key = "Ada";
  ada._currentLevel = 3;
  ada._tokenAmount = 5;  // below cost(2) = 40
  ghost._key = "Ghost";
  // The unknown record comes first, so this also shows that it does not stop the restore of the
  // one after it.
  record.Fill({ghost, ada}, engine->Service<TimeHelper>().GetTimestamp());
  ASSERT_TRUE(JsonPersistenceProvider().SaveData(saves, record, Path("Managers_1.gd")));
  Start();
  EXPECT_EQ(Get("Ada").TokenAmount(), 40);
  EXPECT_EQ(Get("Ada").CurrentLevel(), 3);
  // Causes a save, so the file read next is the module's own output and no longer the record
  // written above.
  Get("Ada").AddTokens(1);
  EXPECT_EQ(ManagersFile().find("Ghost"), std::string::npos);
}

TEST_F(ManagerControllerTest, TheSkillDoublesTheLinesMeasuredIncomeWhileActiveOnly) {
  auto& line = GroupLine("Grill", meals);
  line._defaultLevels = {1};  // earns 1 a second; the fixture's other lines have no items
  Manager("Ada", common, meals);
  Start();
  auto& ada = Get("Ada");
  ada.AddTokens(10);
  ada.SwapCurrentGenerator(&line, &production);
  // Measures the change in the balance over the period, so what was earned in earlier periods does
  // not count.
  auto earned = [&](double seconds) {
    const double before = coins.FrameCurrencyValue();
    Run(seconds);
    return coins.FrameCurrencyValue() - before;
  };
  const double alone = earned(20);
  ada.Active();
  // These 20 s lie wholly within the 30 s effect, so about 40 coins are expected against 20
  // without it. The 10.5 s that follow bring the total to 30.5 s, just past the end, and the last
  // measurement then fits inside the 60 s cooldown.
  const double active = earned(20);
  Run(10.5);  // the effect ends at 30 s
  ASSERT_EQ(ada.State(), State::Cooldown);
  const double cooling = earned(20);
  EXPECT_NEAR(alone, 20, 2);
  EXPECT_NEAR(active, 2 * alone, 3);  // x2 at level 1
  EXPECT_NEAR(cooling, alone, 2);
}

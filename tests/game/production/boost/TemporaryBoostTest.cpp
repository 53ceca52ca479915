// The temporary boost: additions within the cap, exactly one factor in the global income multiplier, the end
// check, the power increment, the save across a restart, and its share of offline earnings.
#include <fmt/format.h>

#include "game/production/ProductionFixture.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostModule.h"

using namespace bw;
using namespace bw::test;

namespace {
struct BoostTest : ProductionFixture {
  TemporaryBoostModule boost;
  TemporaryBoostsSettings boostSettings;
  std::vector<float> added;
  int changes = 0;

  BoostTest() {
    AddLine("Meals")._defaultLevels = {1};  // earns 1 per second
    productionSettings._maxOfflineTime = 3600;
    boost.SetKey("TemporaryBoost");
    boost.SetSettings(&boostSettings);
    boost.SetGenerators(&production);
    UseJsonSaves(boostSettings);
    boostSettings._powerMultiplier = 2;
    boostSettings._maxDuration = 1800;
  }
  ~BoostTest() override { boost.Clear(); }
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(boost);
    Load(manager);
    Listen();
  }
  void Listen() {
    Controller().OnActiveBoostAdded.Subscribe([this](float s) { added.push_back(s); });
    Controller().OnActiveBoostChange.Subscribe([this] { ++changes; });
  }
  TemporaryBoostController& Controller() { return *boost.Controller(); }
  double Multiplier() { return Restaurant().IncomeMultiplier(); }
  double Left() { return Controller().RemainingTime(); }
  std::string BoostPath() { return Path("TemporaryBoost_1.gd"); }
  double SavedEnd() {
    saves.WaitAll();
    auto text = ReadText(BoostPath());
    auto at = text.find(':');
    return at == std::string::npos ? -1 : std::stod(text.substr(at + 1));
  }
  double Now() { return engine->Service<TimeHelper>().GetTimestamp(); }
  void Notice(bool paused) { PauseManager::Instance(*engine)->OnApplicationPause(paused); }
};
}  // namespace

TEST_F(BoostTest, AdditionsAreCappedByTheMaximumDuration) {
  struct Case {
    bool hasMax;
    float before;  // boost seconds left before the addition, 0 for none
    float add;
    float added;
    double left;
  };
  for (const Case& c : std::vector<Case>{{true, 0, 3600, 1800, 1800},
                                         {false, 0, 3600, 1800, 1800},  // a start is capped whatever the flag
                                         {true, 1000, 1800, 800, 1800},
                                         {true, 1800, 1800, 0, 1800},
                                         {false, 1000, 1800, 1800, 2800}}) {
    struct Fresh : BoostTest {
      void TestBody() override {}
    } run;
    run.boostSettings._hasMaxDuration = c.hasMax;
    run.Start();
    if (c.before > 0) {
      run.Controller().AddActiveBoost(1800);
      run.Away(1800 - c.before);
      run.added.clear();
      run.changes = 0;
    }
    run.Controller().AddActiveBoost(c.add);
    ASSERT_EQ(run.added.size(), 1u) << c.before;
    EXPECT_FLOAT_EQ(run.added[0], c.added) << c.before;
    EXPECT_NEAR(run.Left(), c.left, 0.05) << c.before;
    EXPECT_EQ(run.changes, c.before > 0 ? 0 : 1) << c.before;
    EXPECT_DOUBLE_EQ(run.Multiplier(), 2) << c.before;
    // Every addition is written, a zero one included.
    EXPECT_NEAR(run.SavedEnd(), run.Now() + c.left, 0.05) << c.before;
  }
}

TEST_F(BoostTest, ABoostEndsAtItsCheckAndDividesItsFactorOut) {
  Start();
  Controller().AddActiveBoost(0);
  EXPECT_DOUBLE_EQ(Multiplier(), 2);
  Run(0.2);
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
  EXPECT_FALSE(Controller().IsBoostActive());
  EXPECT_EQ(SavedEnd(), 0);
  // A raised power is divided out whole at the end.
  Controller().AddActiveBoost(60);
  Controller().IncrementPowerMultiplier(1);
  EXPECT_DOUBLE_EQ(Multiplier(), 3);
  Run(60.2);
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
  // Without a boost the increment waits for the next one.
  Controller().IncrementPowerMultiplier(1);
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
  Controller().AddActiveBoost(60);
  EXPECT_DOUBLE_EQ(Multiplier(), 4);
}

TEST_F(BoostTest, TimeOrPowerAddedAfterTheEndBeforeItsCheckKeepsOneFactorAndOneCheck) {
  Start();
  Controller().AddActiveBoost(60);
  routines.PauseAll();  // as while an ad shows: the end check stands still
  Away(120);
  Controller().AddActiveBoost(60);  // the expired boost ends first, then a new one starts
  EXPECT_DOUBLE_EQ(Multiplier(), 2);
  EXPECT_EQ(changes, 3);
  routines.ResumeAll();
  Run(59);
  EXPECT_DOUBLE_EQ(Multiplier(), 2);
  Run(1.2);
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
  EXPECT_EQ(changes, 4);
  Run(1);
  EXPECT_EQ(changes, 4);
  // Power raised after an unchecked end: the old factor leaves whole and the next boost carries the new power.
  Controller().AddActiveBoost(60);
  routines.PauseAll();
  Away(120);
  Controller().IncrementPowerMultiplier(1);
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
  routines.ResumeAll();
  Controller().AddActiveBoost(60);
  EXPECT_DOUBLE_EQ(Multiplier(), 3);
}

TEST_F(BoostTest, ARestartResumesTheSavedBoostOnce) {
  Start();
  Controller().AddActiveBoost(90);
  Away(60);
  saves.WaitAll();
  boost.Clear();
  production.Clear();
  // Set up again by hand, with a reward taken between set-up and initialisation.
  production.Setup(manager, [] {});
  production.Init([] {});
  boost.Setup(manager, [] {});
  Frames(2);
  ASSERT_TRUE(boost.Controller());
  EXPECT_NEAR(Controller().RemainingTime(), 30, 0.1);
  Controller().AddActiveBoost(10);
  boost.Init([] {});
  EXPECT_DOUBLE_EQ(Multiplier(), 2);
  Run(39);
  EXPECT_DOUBLE_EQ(Multiplier(), 2);
  Run(1.2);
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
}

TEST_F(BoostTest, OfflineEarningsGetTheBoostedShareOfTheAbsence) {
  struct Case {
    float boost;    // seconds of boost added just before leaving
    double before;  // seconds played between the addition and leaving
    double away;
    double factor;
  };
  for (const Case& c :
       std::vector<Case>{{1800, 0, 600, 2}, {400, 0, 600, 1 + 400.0 / 600}, {10, 20, 600, 1}, {1800, 0, 7200, 1.5}}) {
    struct Fresh : BoostTest {
      void TestBody() override {}
    } run;
    run.Start();
    std::vector<double> paid;
    run.production.Offline()->OnOfflineRewardEarn.Subscribe([&](float, double a) { paid.push_back(a); });
    run.Controller().AddActiveBoost(c.boost);
    if (c.before > 0) run.Run(c.before);
    run.Notice(true);
    run.clock.Advance(c.away);
    run.Notice(false);
    ASSERT_EQ(paid.size(), 1u) << c.away;
    EXPECT_NEAR(paid[0], std::min(c.away, 3600.0) * c.factor, 0.5) << c.boost << " " << c.away;
  }
}

TEST_F(BoostTest, ABoostThatRanOutWhileClosedStillJoinsTheLoadPayment) {
  // Saved 600 s ago with a boost that ended 100 s ago, before this run began.
  WriteText(
      ProductionPath(),
      fmt::format(
          R"({{"_saveTimestamp":{},"_generators":[{{"_key":"Meals","_items":[{{"_level":1,"_active":true}}]}}]}})",
          Now() - 600));
  WriteText(BoostPath(), fmt::format(R"({{"_activeBoostEndTimestamp":{}}})", Now() - 100));
  std::vector<double> paid;
  manager.AddModule(economy);
  manager.AddModule(production);
  manager.AddModule(boost);
  manager.Load(*engine);
  for (int i = 0; i < 30 && !production.Offline(); ++i) Frames(1);
  production.Offline()->OnOfflineRewardEarn.Subscribe([&](float, double a) { paid.push_back(a); });
  for (int i = 0; i < 30 && !manager.IsLoaded(); ++i) Frames(1);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0], 600 * (1 + 500.0 / 600), 1);
  EXPECT_FALSE(Controller().IsBoostActive());
  EXPECT_DOUBLE_EQ(Multiplier(), 1);
}

// Offline earnings: the load payment for the time since the last save, one payment per absence, the limits and
// the multipliers.
#include <fmt/format.h>

#include "ProductionFixture.h"
#include "framework/time/TimeHelper.h"

using namespace bw;
using namespace bw::test;

namespace {
struct OfflineTest : ProductionFixture {
  std::vector<std::pair<float, double>> paid;
  OfflineTest() { AddLine("Meals")._defaultLevels = {1}; }  // earns 1 per second
  double Now() { return engine->Service<TimeHelper>().GetTimestamp(); }
  void SavedSecondsAgo(double seconds) {
    WriteText(
        ProductionPath(),
        fmt::format(
            R"({{"_saveTimestamp":{},"_generators":[{{"_key":"Meals","_items":[{{"_level":1,"_active":true}}]}}]}})",
            Now() - seconds));
  }
  // Loads and listens from the set-up on, so that the load payment is seen.
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.Load(*engine);
    for (int i = 0; i < 30 && !production.Offline(); ++i) Frames(1);
    production.Offline()->OnOfflineRewardEarn.Subscribe([this](float s, double a) { paid.emplace_back(s, a); });
    for (int i = 0; i < 30 && !manager.IsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(manager.IsLoaded());
  }
  void Notice(bool paused) { PauseManager::Instance(*engine)->OnApplicationPause(paused); }
};
}  // namespace

TEST_F(OfflineTest, TheLoadPaysTheTimeSinceTheLastSaveAboveTheMinimum) {
  struct Case {
    double away;
    double paid;
  };
  // The load reads the file a few frames after it was written.
  for (const Case& c : std::vector<Case>{{59.8, 0}, {61, 61}, {172800, 86400}}) {
    struct Fresh : OfflineTest {
      void TestBody() override {}
    } run;
    run.SavedSecondsAgo(c.away);
    run.Start();
    if (c.paid == 0) {
      EXPECT_TRUE(run.paid.empty()) << c.away;
      continue;
    }
    ASSERT_EQ(run.paid.size(), 1u) << c.away;
    EXPECT_NEAR(run.paid[0].first, c.away, 0.1);  // reported uncapped
    EXPECT_NEAR(run.paid[0].second, c.paid, 0.1);
  }
}

TEST_F(OfflineTest, NothingIsPaidWithoutAFileOrWithoutIncome) {
  Start();
  EXPECT_TRUE(paid.empty());
  Line(0).RemoveAllItemsValue();
  Notice(true);
  clock.Advance(600);
  Notice(false);
  EXPECT_TRUE(paid.empty());
}

TEST_F(OfflineTest, EachAbsenceIsPaidOnceFromItsFirstPauseNotice) {
  Start();
  for (double away : {60.0, 61.0}) {  // strictly more than the minimum
    Notice(true);
    clock.Advance(away);
    Notice(false);
  }
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0].second, 61, 1e-3);
  paid.clear();
  Notice(true);
  clock.Advance(100);
  Notice(true);  // the hub forwards repeated notices
  clock.Advance(100);
  Notice(false);
  Notice(false);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0].first, 200, 0.1);
  EXPECT_NEAR(paid[0].second, 200, 0.1);
  Run(120);
  Notice(false);  // a resume without its pause: play time is not paid
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(OfflineTest, ListenersAndTheMultiplierScaleThePayment) {
  productionSettings._offlineRewardMultiplier = 1.5f;
  Start();
  production.Offline()->OnBeforeOfflineRewardEarn.Subscribe([](float, double& reward) { reward *= 2; });
  production.Offline()->MultiplyOfflineTime(0.5f);
  Notice(true);
  clock.Advance(172800);
  Notice(false);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0].second, 43200 * 3, 1);
  Frames(1);
  EXPECT_GE(coins.Value(), 43200 * 3);
}

TEST_F(OfflineTest, APauseWhileLoadingPaysNothing) {
  manager.AddModule(economy);
  manager.AddModule(production);
  manager.Load(*engine);
  for (int i = 0; i < 30 && !production.IsInitialized(); ++i) Frames(1);
  ASSERT_FALSE(manager.IsLoaded());
  production.Offline()->OnOfflineRewardEarn.Subscribe([this](float s, double a) { paid.emplace_back(s, a); });
  Notice(true);
  clock.Advance(500);
  Notice(false);
  for (int i = 0; i < 30 && !manager.IsLoaded(); ++i) Frames(1);
  EXPECT_TRUE(paid.empty());
}

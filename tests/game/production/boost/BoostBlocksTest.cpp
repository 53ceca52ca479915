// The blocks around the boost: the boost-time reward, the power-increment action and the boost-additions
// condition, each also rebuilt from its config holder.
#include "game/production/ProductionFixture.h"
#include "production/boost/ActivateTemporaryBoostsCondition.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostPowerIncrementAction.h"
#include "production/boost/TemporaryBoostReward.h"

using namespace bw;
using namespace bw::test;

namespace {
struct BoostBlocksTest : ProductionFixture {
  TemporaryBoostModule boost;
  TemporaryBoostsSettings boostSettings;
  BoostBlocksTest() {
    AddLine("Meals")._defaultLevels = {1};
    boost.SetKey("TemporaryBoost");
    boost.SetSettings(&boostSettings);
    boost.SetGenerators(&production);
    UseJsonSaves(boostSettings);
    boostSettings._hasMaxDuration = false;
    boostSettings._maxDuration = 14400;
  }
  ~BoostBlocksTest() override { boost.Clear(); }
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(boost);
    Load(manager);
  }
  TemporaryBoostController& Controller() { return *boost.Controller(); }
};
}  // namespace

TEST_F(BoostBlocksTest, TheRewardAddsItsMultipliedTimeAtEveryTake) {
  Start();
  TemporaryBoostReward reward(&boost, 600);
  auto controller = reward.GetController();
  controller->Multiply(2);
  controller->Multiply(1.5);
  controller->Take();
  EXPECT_NEAR(Controller().RemainingTime(), 1800, 0.01);
  controller->Take();
  EXPECT_NEAR(Controller().RemainingTime(), 3600, 0.01);
  // A fresh controller starts again from the authored time; the config finds the module by key.
  RewardConfig holder(&reward);
  auto rebuilt = holder.Get(&manager);
  auto& typed = dynamic_cast<TemporaryBoostReward&>(*rebuilt);
  EXPECT_EQ(typed.GetTemporaryBoostModule(), &boost);
  EXPECT_FLOAT_EQ(dynamic_cast<TemporaryBoostRewardController&>(*typed.GetController()).Duration(), 600);
}

TEST_F(BoostBlocksTest, TheIncrementActionWaitsForTheModuleAndCountsReplayedLevels) {
  TemporaryBoostPowerIncrementAction action(&boost, 0.5f);
  auto controller = action.GetController();
  EXPECT_FALSE(controller->Execute({1}));
  Start();
  EXPECT_TRUE(controller->Execute({1}));
  EXPECT_FLOAT_EQ(Controller().PowerMultiplier(), 2.5f);
  EXPECT_TRUE(controller->Execute({3, 0}));
  EXPECT_FLOAT_EQ(Controller().PowerMultiplier(), 4.0f);
  EXPECT_TRUE(controller->Execute({2, 5}));  // nothing to replay
  EXPECT_FLOAT_EQ(Controller().PowerMultiplier(), 4.0f);
  ActionConfig holder(&action);
  auto rebuilt = holder.Get(&manager);
  EXPECT_TRUE(rebuilt->GetController()->Execute({1}));
  EXPECT_FLOAT_EQ(Controller().PowerMultiplier(), 4.5f);
}

TEST_F(BoostBlocksTest, TheConditionCountsEachAddition) {
  ActivateTemporaryBoostsCondition condition(&boost, Eq(3));
  // Started before the boost module is set up: it counts from the set-up on.
  auto controller = condition.GetController();
  int progress = 0, complete = 0;
  controller->OnProgress.Subscribe([&](IConditionController&) { ++progress; });
  controller->OnComplete.Subscribe([&](IConditionController&) {
    EXPECT_EQ(progress, 3);  // progress first, then completion
    ++complete;
  });
  EXPECT_FALSE(controller->Start());
  Start();
  for (float seconds : {0.f, 600.f, 60.f, 1.f}) Controller().AddActiveBoost(seconds);
  EXPECT_EQ(progress, 4);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(controller->Progress(), 4);
  // A restored controller completes at its next addition; a target of 0 at its start.
  auto restored = condition.GetController(3, 2);
  EXPECT_FALSE(restored->Start());
  Controller().AddActiveBoost(10);
  EXPECT_TRUE(restored->Check());
  ActivateTemporaryBoostsCondition none(&boost, Eq(0));
  EXPECT_TRUE(none.GetController()->Start());
  // Stopped, it counts nothing; reset, it starts over.
  restored->Stop();
  restored->Reset();
  Controller().AddActiveBoost(10);
  EXPECT_EQ(restored->Progress(), 0);
  EXPECT_FALSE(restored->Check());
  ConditionConfig holder(&condition);
  auto rebuilt = holder.Get(&manager);
  auto& typed = dynamic_cast<ActivateTemporaryBoostsCondition&>(*rebuilt);
  EXPECT_EQ(typed.GetTemporaryBoostModule(), &boost);
  EXPECT_EQ(typed.Needed(), 3);
}

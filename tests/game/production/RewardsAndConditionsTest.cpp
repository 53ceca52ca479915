// Production rewards (time jumps found by currency, line unlocks and base levels) and the line conditions.
#include "ProductionFixture.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/scenes/ScenesManager.h"
#include "monetisation/deals/DealRewardPanel.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/actions/ProductionConditions.h"
#include "production/actions/ProductionRewards.h"
#include "production/actions/TimeJumpRewardViewModel.h"

using namespace bw;
using namespace bw::test;

namespace {
struct ProductionRewardsTest : ProductionFixture {
  ProductionRewardsTest() { AddLine("Meals", 1, 2)._defaultLevels = {1}; }  // 2 per second
};
}  // namespace

TEST_F(ProductionRewardsTest, TimeJumpsPayFromTheCurrentModuleThatCollectsAListedCurrency) {
  auto& other = AddCurrency("Restaurant9SoftCurrency");
  LoadProduction();
  engine->Service<ScenesManager>().SetCurrentModulesManager(&manager);
  TimeJumpReward jump(nullptr, &economy, {"Restaurant9SoftCurrency", "Restaurant0SoftCurrency"}, 60, true);
  EXPECT_EQ(jump.GeneratorsModule(), &production);
  auto controller = jump.GetController();
  controller->Multiply(2);
  controller->Multiply(1.5);
  auto& typed = dynamic_cast<TimeJumpRewardController&>(*controller);
  EXPECT_DOUBLE_EQ(typed.CalcRewardValue(), 360);
  controller->Take();  // pays exactly what it announced
  EXPECT_DOUBLE_EQ(typed.RewardValue(), 360);
  Frames(1);
  EXPECT_GE(coins.Value(), 360);
  TimeJumpReward elsewhere(nullptr, &economy, {"Restaurant9SoftCurrency"}, 60, true);
  auto none = elsewhere.GetController();
  none->Take();
  EXPECT_EQ(dynamic_cast<TimeJumpRewardController&>(*none).RewardValue(), 0);
  EXPECT_EQ(elsewhere.GetReward(), 0);
  EXPECT_EQ(other.FrameCurrencyValue(), 0);
  // Its config names the currencies, and rebuilds against the given list.
  RewardConfig holder(&jump);
  auto rebuilt = holder.Get(&manager);
  EXPECT_EQ(dynamic_cast<TimeJumpReward&>(*rebuilt).GeneratorsModule(), &production);
}

// The reward popup shows a time jump in the looks of the collect currency, with what the jump would pay now.
TEST_F(ProductionRewardsTest, ATimeJumpIsShownAsTheCoinsItWouldPay) {
  CurrencyStyle style;
  style.SetKey("Coins");
  coins.Model()->SetCurrencyStyle(&style);
  LoadProduction();
  TimeJumpReward jump(&production, &economy, {}, 60, false);
  auto controller = jump.GetController();
  TimeJumpRewardViewModel view;
  EXPECT_EQ(view.GetTitleKey(*controller), "Coins_Name");
  EXPECT_DOUBLE_EQ(view.GetAmount(*controller), 120);
  EXPECT_EQ(view.GetDescription(*controller), "120");
  EXPECT_EQ(view.GetAmountText(*controller), "120");
  EXPECT_EQ(view.GetColor(*controller), style.DarkColor());
  EXPECT_EQ(view.GetSelectedRewardIconKey(*controller), style.Icon());  // no view key: the currency's icon
  jump._viewKey = "Hourglass";
  EXPECT_EQ(view.GetPreviewIconKey(*controller), "HourglassIcon");
  // Only a time jump: another reward is an invalid cast, and the stylesheet finds this one by its name.
  CurrencyReward other;
  auto otherController = other.GetController();
  EXPECT_THROW(view.GetAmount(*otherController), std::bad_cast);
  EXPECT_EQ(ViewModelTypeNames::NameOf(*controller), "TimeJumpRewardController");
}

TEST_F(ProductionRewardsTest, LineRewardsUnlockAndRaiseWithoutCharge) {
  models[0]->_unlockCost = 50;
  LoadProduction();
  UnlockGeneratorReward unlock;
  unlock._mergeableGeneratorModel.Set(models[0].get());
  UpgradeBaseLevelReward raise;
  raise._mergeableGeneratorModel.Set(models[0].get());
  int unlocks = 0;
  Line(0).OnUnlock.Subscribe([&] { ++unlocks; });
  for (int i = 0; i < 2; ++i) {
    unlock.GetController()->Take();
    raise.GetController()->Take();
  }
  EXPECT_EQ(unlocks, 2);
  EXPECT_EQ(Line(0).BaseItemLevel(), 3);
  EXPECT_EQ(coins.FrameCurrencyValue(), 0);
  Log::ResetErrorCount();
  unlock.GetController()->Multiply(2);
  raise.GetController()->Multiply(2);
  EXPECT_EQ(Log::ErrorCount(), 2);
  Log::ResetErrorCount();
  EXPECT_THROW(unlock.GetConfig(), NotImplemented);
}

namespace {
struct LineConditionsTest : ProductionFixture {
  ReachGeneratorItemLevelsCondition levels;
  int completions = 0;
  std::unique_ptr<IConditionController> controller;
  LineConditionsTest() {
    for (auto* key : {"A", "B", "C"}) AddLine(key);
    levels._mergeableGeneratorsModule.Set(&production);
    for (auto& m : models) levels._generatorModels.emplace_back().Set(m.get());
    levels._targetLevel = 5;
    levels._generatorsAmount = 2;
  }
  // Highest levels 6, 5 and 3 on lines A, B and C.
  void Heights() {
    models[0]->_defaultLevels = {6};
    models[1]->_defaultLevels = {5};
    models[2]->_defaultLevels = {3, 3, 4, 4};
  }
  bool Start(ICondition& condition) {
    controller = condition.GetController();
    controller->OnComplete.Subscribe([this](IConditionController&) { ++completions; });
    return controller->Start();
  }
};
}  // namespace

TEST_F(LineConditionsTest, LevelsReachedCountOnStartAndThenOnceEach) {
  struct Case {
    bool exact, onStartup;
    double progressAtStart;
    bool completeAtStart;
  };
  for (const Case& c : std::vector<Case>{{false, true, 2, true}, {true, true, 1, false}, {false, false, 0, false}}) {
    struct Fresh : LineConditionsTest {
      void TestBody() override {}
    } t;
    t.Heights();
    t.levels._onlyExactLevel = c.exact;
    t.levels._addProgressOnStartup = c.onStartup;
    t.LoadProduction();
    EXPECT_EQ(t.Start(t.levels), c.completeAtStart);
    EXPECT_EQ(t.controller->Progress(), c.progressAtStart);
    EXPECT_EQ(t.completions, c.completeAtStart ? 1 : 0);
    // Line C climbs 3 -> 4 -> 5 -> 6: it counts once, at 5.
    auto& line = t.Line(2);
    line.TryMove(2, 3);
    line.TryMove(0, 1);
    line.TryMove(1, 3);
    line.AddItem(false, true, 5, false);
    line.TryMove(3, 0);
    EXPECT_EQ(t.controller->Progress(), c.progressAtStart + 1) << c.exact << c.onStartup;
  }
}

TEST_F(LineConditionsTest, WaitsForTheModuleAndCountsBaseLevels) {
  ReachGeneratorItemPurchaseLevelCondition base;
  base._mergeableGeneratorsModule.Set(&production);
  for (auto& m : models) base._generatorModels.emplace_back().Set(m.get());
  base._targetLevel = 3;
  base._generatorsAmount = 2;
  EXPECT_FALSE(Start(base));  // the module is not initialised yet
  LoadProduction();
  Line(0).SetAllItemsLevel(3);  // a maintenance jump raises no event, so it does not count
  EXPECT_EQ(controller->Progress(), 0);
  Line(1).UpgradeBaseLevel();
  Line(1).UpgradeBaseLevel();
  Line(1).UpgradeBaseLevel();
  EXPECT_EQ(controller->Progress(), 1);
  EXPECT_EQ(completions, 0);
  Line(2).UpgradeBaseLevel();
  Line(2).UpgradeBaseLevel();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(controller->Check());
  controller->Reset();
  EXPECT_FALSE(controller->Check());
  ReachGeneratorItemLevelsCondition none = {};
  none._generatorsAmount = 0;
  EXPECT_TRUE(none.GetController()->Check());  // an amount of 0 completes at once
}

// A deal's reward line carries the amount: a currency as its plain number, a time jump as what it would pay now.
TEST_F(ProductionRewardsTest, ADealLineReadsEachRewardKindsAmount) {
  LoadProduction();
  TimeJumpReward jump(&production, &economy, {}, 1800, false);
  EXPECT_EQ(DealRewardPanel::ValueTextOf(jump), BigNumbersHelper::FormatWithSuffix(3600));
  for (auto [amount, text] :
       std::vector<std::pair<double, std::string>>{{250, "250"}, {1e6, "1000000"}, {2.5, "2.5"}}) {
    CurrencyReward gems(&coins, amount);
    EXPECT_EQ(DealRewardPanel::ValueTextOf(gems), text) << amount;
  }
  UnlockGeneratorReward unlock;
  EXPECT_EQ(DealRewardPanel::ValueTextOf(unlock), std::nullopt);  // the template's text stands
}

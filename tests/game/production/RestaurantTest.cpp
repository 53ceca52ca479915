// Restaurant production: income with its bottleneck rule, the cached income per second, time jumps and the
// global income multiplier.
#include "ProductionFixture.h"

using namespace bw;
using namespace bw::test;

namespace {
struct RestaurantTest : ProductionFixture {
  // Meals (2 per 2 s load, 4 slots) -> kitchen -> staff (6 per 1 s load and unload) -> coins.
  WarehouseModel* kitchen = nullptr;
  void Wire(std::vector<int32_t> meals, std::vector<int32_t> staff) {
    kitchen = &AddWarehouse("Kitchen");
    auto& m = AddLine("Meals", 2, 2);
    m._targetWarehouse.Set(kitchen);
    m._defaultLevels = std::move(meals);
    auto& s = AddLine("Staff", 1, 6);
    s._sourceWarehouse.Set(kitchen);
    s._hasUnloadTime = true;
    s._defaultLevels = std::move(staff);
    productionSettings._minRewardGenerator.Set(&m);
  }
};
}  // namespace

TEST_F(RestaurantTest, IncomeIsTheSumOfFreeLinesCappedByTheSlowestFedLine) {
  struct Case {
    std::vector<int32_t> meals, staff;
    double income;
  };
  // Meals alone earn nothing into coins; they feed staff, whose rate is 3 per item and second.
  for (const Case& c : std::vector<Case>{{{1, 1, 1}, {1}, 3}, {{1}, {1, 1}, 1}, {{1}, {}, 0}}) {
    struct Fresh : ProductionFixture {
      void TestBody() override {}
    } fresh;
    fresh.AddWarehouse("Kitchen");
    auto& m = fresh.AddLine("Meals", 2, 2);
    m._targetWarehouse.Set(fresh.warehouseModels[0].get());
    m._defaultLevels = c.meals;
    auto& s = fresh.AddLine("Staff", 1, 6);
    s._sourceWarehouse.Set(fresh.warehouseModels[0].get());
    s._hasUnloadTime = true;
    s._defaultLevels = c.staff;
    fresh.LoadProduction();
    EXPECT_DOUBLE_EQ(fresh.Restaurant().GetIncomePerSecond(), c.income) << c.meals.size() << "/" << c.staff.size();
  }
}

TEST_F(RestaurantTest, LinesWithoutASourceAddUp) {
  AddLine("A", 2, 4)._defaultLevels = {1, 1};
  AddLine("B", 1, 1)._defaultLevels = {1};
  LoadProduction();
  EXPECT_DOUBLE_EQ(Restaurant().GetIncomePerSecond(), 5);
  EXPECT_DOUBLE_EQ(Restaurant().CachedIncomePerSecond(), 5);
}

TEST_F(RestaurantTest, CachedIncomeFollowsMarkedChangesOncePerFrame) {
  Wire({1, 1, 1, 1}, {1, 1});
  models[1]->_unlockCost = 0;  // locked lines and inactive items count
  LoadProduction();
  auto& staff = Line(1);
  std::vector<double> changes;
  Restaurant().OnIncomePerSecondChange.Subscribe([&](double v) { changes.push_back(v); });
  EXPECT_DOUBLE_EQ(Restaurant().CachedIncomePerSecond(), 4);  // meals make 4 per second, staff could carry 6
  staff.AddItem(false, false, 1, false);
  staff.MultiplyPower(2);
  staff.MultiplyPower(0.5);
  Frames(1);
  EXPECT_TRUE(changes.empty());  // two marks, one recomputation, the same value
  staff.ImproveLoadSpeedMultiplier(1, false);
  Line(0).UpgradeBaseLevel();
  Restaurant().AddGlobalPowerMultiplier(3, false);
  Frames(1);
  EXPECT_TRUE(changes.empty());  // speeds, base levels and the global multiplier do not mark
  Line(0).ImprovePowerMultiplier(2, false);
  Frames(2);
  EXPECT_EQ(changes, std::vector<double>{8});  // doubled meals are the bottleneck now: staff could carry 18
}

TEST_F(RestaurantTest, TimeJumpsPayTheSpanWithFallbackAndOptionalMultiplier) {
  Wire({1}, {});
  LoadProduction();
  EXPECT_EQ(Restaurant().GetIncome(60, false, false), 0);
  // Nothing earns: one level-1 item of the fallback line, 2 per 2 s.
  EXPECT_DOUBLE_EQ(Restaurant().GetTimeJumpIncome(3600), 3600);
  productionSettings._useMinRewardOnTimeJumps = false;
  EXPECT_EQ(Restaurant().GetTimeJumpIncome(3600), 0);
  Line(1).AddItem(false, true, 1, false);
  productionSettings._useOfflineRewardMultiplierOnTimeJumps = true;
  productionSettings._offlineRewardMultiplier = 1.5f;
  production.Offline()->ImproveOfflineRewardMultiplier(4);  // the settings' value counts, not the improved one
  Restaurant().AddGlobalPowerMultiplier(10, true);          // and never the global multiplier
  EXPECT_DOUBLE_EQ(Restaurant().TimeJump(3600), 1.5 * 3600);
  Frames(1);
  EXPECT_DOUBLE_EQ(coins.Value(), 5400);
}

TEST_F(RestaurantTest, GlobalMultiplierScalesDropsIntoTheCollectCurrencyOnly) {
  AddLine("Meals", 1, 2)._defaultLevels = {1};
  LoadProduction();
  std::vector<double> multipliers, collected;
  Restaurant().OnGlobalMultiplierChange.Subscribe([&](double m) { multipliers.push_back(m); });
  Restaurant().OnCollect.Subscribe([&](CurrencyController&, double a) { collected.push_back(a); });
  Restaurant().AddGlobalPowerMultiplier(4, false);
  Restaurant().SubstractGlobalPowerMultiplier(2, true);
  EXPECT_EQ(multipliers, (std::vector<double>{4, 2}));
  EXPECT_DOUBLE_EQ(Restaurant().GetIncomePerSecond(), 2);
  Line(0).Drop(5);
  EXPECT_EQ(collected, std::vector<double>{10});
}

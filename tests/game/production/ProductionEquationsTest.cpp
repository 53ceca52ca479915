// The line's item price: eased through power-of-two bands, raised by walls of the board's value; and the even-odd
// exponential. Both are read from content by name.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "game/framework/FrameworkFixture.h"
#include "primitives/equations/Equations.h"
#include "production/lines/EvenOddExponentialEquation.h"
#include "production/lines/MergeItemCostEquation.h"
#include "production/lines/MergeableGeneratorModel.h"

using namespace bw;
using namespace bw::test;

namespace {

// 100 × the band number + 1, quadratic ease-in, one wall step a band from band 2 on, doubling.
MergeItemCostEquation Banded(int gap) {
  MergeItemCostEquation e;
  auto base = std::make_unique<LinearEquation>();
  base->_levelMultiplier = 100;
  e._baseLevelCostEquation = std::move(base);
  e._wallPowerLevelGap = gap;
  e._wallPowerMultiplier = 2;
  e._firstWallLevel = 3;
  return e;
}

}  // namespace

TEST(ProductionEquationsTest, ItemPriceEasesThroughEachBand) {
  const MergeItemCostEquation e = Banded(1);
  struct Case {
    double next, price;
  } cases[] = {{4, 300}, {5, 304}, {7, 336}, {8, 400}, {1, 100}, {3, 200 + 100 * (1.0 / 9)}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(e.Calc({c.next, 1}), c.price) << c.next;
  EXPECT_EQ(e.EditorCalc(5, 1), "304 [304]");
  EXPECT_THROW(e.Calc({4}), std::out_of_range);
}

TEST(ProductionEquationsTest, WallFactorByBoardValueAndGap) {
  struct Case {
    int gap;
    double value, factor;
  } cases[] = {{1, 1, 1}, {1, 3.9, 1}, {1, 4, 1}, {1, 8, 2},  {1, 16, 4}, {1, 31, 4},
               {2, 1, 1}, {2, 4, 2},   {2, 8, 2}, {2, 16, 4}, {2, 32, 4}, {2, 64, 8}};
  for (auto c : cases) {
    const MergeItemCostEquation e = Banded(c.gap);
    EXPECT_EQ(e.CalcWallMultiplier(c.value), c.factor) << "gap " << c.gap << " value " << c.value;
  }
  // The wall multiplies the eased price.
  EXPECT_DOUBLE_EQ(Banded(1).Calc({5, 16}), 304 * 4);
}

TEST(ProductionEquationsTest, EvenAndOddLevelsTakeTheirOwnFactor) {
  EvenOddExponentialEquation e;
  e._baseValue = 2;
  e._evenBaseMultiplier = 1;
  e._oddBaseMultiplier = 1.5;
  EXPECT_EQ(e.Calc({3}), 12);
  EXPECT_EQ(e.Calc({4}), 16);
  EXPECT_EQ(e.Calc({3.9}), 12);
  EXPECT_EQ(e.Calc({0}), 1);
}

// The shipped lines price their items with it: the price eases up as the bought value grows and never falls.
TEST(ProductionEquationsTest, ShippedLinesPriceItemsByBand) {
  FrameworkWorld world;
  Assets& assets = world.engine->AddService<Assets>(*world.engine);
  assets.AddRoot(BRASSWICK_CONTENT_DIR);
  for (const char* name : {"Restaurant1Meals", "Restaurant2Staff", "Restaurant3Vehicles"}) {
    auto* model = assets.LoadNow<MergeableGeneratorModel>(name);
    ASSERT_NE(model, nullptr) << name;
    auto* price = dynamic_cast<MergeItemCostEquation*>(model->ItemCostEquation());
    ASSERT_NE(price, nullptr) << name;
    double last = -1;  // the first item is free
    for (double next = 1; next <= 256; ++next) {
      const double now = price->Calc({next, next});
      EXPECT_GT(now, last) << name << " at " << next;
      last = now;
    }
  }
}

// The shop's blocks: a currency pack as a reward, the step that makes a time jump cheaper, and the condition that
// counts time-jump purchases, also as a remote document rebuilds them.
#include "ExpectErrors.h"
#include "game/production/ProductionFixture.h"
#include "primitives/equations/Equations.h"
#include "primitives/holders/ConfigJson.h"
#include "primitives/prices/CurrencyPrice.h"
#include "shop/CurrencyPackReward.h"
#include "shop/ImproveTimeJumpPriceAction.h"
#include "shop/PurchaseTimeJumpCondition.h"

using namespace bw;
using namespace bw::test;

namespace {
// Builds a small game with one line of production and a shop selling two time jumps, priced at 100
// and 400 gems, then runs each shop block against it. Blocks act through the controllers they hand
// out, so a test makes the block, takes its controller and reads the effect on the gems, the price
// or the event counts. The config tests write a block out and rebuild it through the loaded
// manager, which must lead back to the very objects held here.
struct ShopBlocksTest : ProductionFixture {
  CurrencyController& gems = AddCurrency("HardCurrency", 1000);
  ShopModule shop;
  ShopSettings shopSettings;
  TimeJump hour, day;
  CurrencyPack crate;

  ShopBlocksTest() {
    shop.SetKey("Restaurant0Shop");
    shop.SetSettings(&shopSettings);
    shop.SetGeneratorsModule(&production);
    hour.SetKey("OneHour");
    // Lengths are in seconds: 3600 is one hour, and 86400 below is one day.
    hour.SetTime(3600);
    hour.SetPrice(std::make_unique<CurrencyPrice>(&gems, 100, 0.f));
    shopSettings.AddTimeJump(&hour);
    day.SetKey("OneDay");
    day.SetTime(86400);
    day.SetPrice(std::make_unique<CurrencyPrice>(&gems, 400, 0.f));
    shopSettings.AddTimeJump(&day);
    crate.SetKey("GemsCrate");
    crate.SetCurrency(&gems);
    crate.SetRewardValue(500);
    AddLine("Meals", 2, 2)._defaultLevels = {1, 1};
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(shop);
    Load(manager);
  }
  // The settings and time jumps are declared after the shop, so they are destroyed before it;
  // clearing here runs while they still exist.
  ~ShopBlocksTest() override { shop.Clear(); }
};
}  // namespace

TEST_F(ShopBlocksTest, ACurrencyPackRewardGrantsItsMultipliedAmountAndCannotBeWrittenAsAConfig) {
  CurrencyPackReward reward(&crate);
  // The crate holds 500, so factors 2 and 1.5 grant 500 * 2 * 1.5 = 1500, and a factor of 0 grants
  // nothing. Each row takes its own controller, so factors do not carry over.
  for (auto [factors, added] : std::vector<std::pair<std::vector<double>, double>>{{{2, 1.5}, 1500}, {{0}, 0}}) {
    const double before = gems.Value();
    auto controller = reward.GetController();
    for (double factor : factors) controller->Multiply(factor);
    controller->Take();
    Frames(1);
    EXPECT_DOUBLE_EQ(gems.Value() - before, added);
  }
  EXPECT_THROW((void)reward.GetConfig(), NotImplemented);
}

TEST_F(ShopBlocksTest, EachPriceStepLowersTheTimeJumpByItsFactorDownToFree) {
  ImproveTimeJumpPriceAction action(&shop, &hour, 0.25f);
  auto controller = action.GetController();
  // Each step takes 0.25 of the starting price of 100, not of what is left: a compounding cut
  // would give 56.25 second. The fifth step shows the price staying at 0 rather than going
  // negative.
  const std::vector<double> amounts{75, 50, 25, 0, 0};
  for (size_t i = 0; i < amounts.size(); ++i) {
    // A replay of several levels is still one step.
    EXPECT_TRUE(controller->Execute({3, 0}));
    EXPECT_DOUBLE_EQ(hour.Price()->Ammount(), amounts[i]) << i;
  }
  // The step touches its own time jump only.
  EXPECT_DOUBLE_EQ(day.Price()->Ammount(), 400);

  ImproveTimeJumpPriceAction none(&shop, nullptr, 0.25f);
  EXPECT_FALSE(none.GetController()->Execute({1}));
}

TEST_F(ShopBlocksTest, ThePriceStepTravelsAsAConfigAndFindsItsTimeJumpInTheShop) {
  ImproveTimeJumpPriceAction action(&shop, &day, 0.5f);
  auto config = action.GetConfig();
  ASSERT_EQ(config->type, "com.TessalyStudios.Brasswick.ImproveTimeJumpPriceActionConfig");
  auto rebuilt = config->Get(&manager);
  auto* read = dynamic_cast<ImproveTimeJumpPriceAction*>(rebuilt.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetShopModule(), &shop);
  // Compares addresses: the rebuilt action must hold the shop's own time jump, not an equal copy.
  EXPECT_EQ(read->GetTimeJump(), &day);
  EXPECT_FLOAT_EQ(read->ImproveFactorSubstract(), 0.5f);
}

TEST_F(ShopBlocksTest, TheConditionCountsTheTimeJumpsItIsGivenOrAllOfThem) {
  struct Case {
    TimeJump* counted;
    std::vector<TimeJump*> bought;
    int progressEvents;
    bool complete;
  };
  for (const Case& c :
       std::vector<Case>{{nullptr, {&hour, &day, &hour}, 3, true}, {&day, {&hour, &day, &hour, &day}, 2, false}}) {
    PurchaseTimeJumpCondition condition(&shop, c.counted, std::make_unique<SimpleValueEquation>(3));
    auto controller = condition.GetController();
    int progressed = 0, completed = 0;
    // Subscribed before the start, so an event raised by the start itself would be counted too.
    controller->OnProgress.Subscribe([&](IConditionController&) { ++progressed; });
    controller->OnComplete.Subscribe([&](IConditionController&) { ++completed; });
    EXPECT_FALSE(controller->Start());
    for (TimeJump* jump : c.bought) shop.Controller()->PurchaseTimeJump(*jump);
    EXPECT_EQ(progressed, c.progressEvents);
    EXPECT_EQ(completed, c.complete ? 1 : 0);
    EXPECT_EQ(controller->Check(), c.complete);
    controller->Dispose();
  }
  // Nothing to wait for: complete at its start.
  PurchaseTimeJumpCondition free(&shop, nullptr, std::make_unique<SimpleValueEquation>(0));
  EXPECT_TRUE(free.GetController()->Start());
}

TEST_F(ShopBlocksTest, TheConditionTravelsAsAConfigAndAnUnknownKeyCountsEveryTimeJump) {
  PurchaseTimeJumpCondition condition(&shop, &hour, std::make_unique<SimpleValueEquation>(2));
  auto config = condition.GetConfig();
  ASSERT_EQ(config->type, "com.TessalyStudios.Brasswick.PurchaseTimeJumpConditionConfig");
  auto rebuilt = config->Get(&manager);
  auto* read = dynamic_cast<PurchaseTimeJumpCondition*>(rebuilt.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetTimeJump(), &hour);
  EXPECT_DOUBLE_EQ(read->GetController()->CompleteValue(), 2);

  // The edit is made on a copy, swapping the 7 characters of the key for one the shop does not
  // sell.
  ConditionConfig unknown = *config;
  const size_t key = unknown.data.find("OneHour");
  ASSERT_NE(key, std::string::npos);
  unknown.data.replace(key, 7, "TenYears");
  auto any = unknown.Get(&manager);
  // Null is the same value that makes the condition count every time jump in the test above. The
  // reference cast throws if the rebuilt condition has another type.
  EXPECT_EQ(dynamic_cast<PurchaseTimeJumpCondition&>(*any).GetTimeJump(), nullptr);
}

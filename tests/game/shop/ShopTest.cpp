// The shop's grants: a time jump pays the production's income for its span and takes its gems, written before
// anyone hears of it; a currency pack's grant needs no shop; and the time jumps' names.
#include "game/production/ProductionFixture.h"
#include "primitives/prices/CurrencyPrice.h"
#include "shop/ShopModule.h"

using namespace bw;
using namespace bw::test;

namespace {
struct ShopTest : ProductionFixture {
  CurrencyController& gems = AddCurrency("HardCurrency", 100);
  ShopModule shop;
  ShopSettings shopSettings;
  TimeJump hour;
  CurrencyPack pouch;

  ShopTest() {
    shop.SetKey("Restaurant0Shop");
    shop.SetSettings(&shopSettings);
    shop.SetGeneratorsModule(&production);
    hour.SetKey("OneHour");
    hour.SetTime(3600);
    hour.SetPrice(std::make_unique<CurrencyPrice>(&gems, 30, 0.f));
    shopSettings.AddTimeJump(&hour);
    pouch.SetKey("GemsPouch");
    pouch.SetCurrency(&gems);
    pouch.SetRewardValue(80);
    shopSettings.AddHardCurrencyPack(&pouch);
    AddLine("Meals", 2, 2)._defaultLevels = {1, 1};
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(shop);
    Load(manager);
  }
  ~ShopTest() override { shop.Clear(); }
};
}  // namespace

TEST_F(ShopTest, ATimeJumpPaysItsSpanAndItsGemsAreCommittedBeforeItIsAnnounced) {
  ASSERT_NE(shop.Controller(), nullptr);
  const double expected = production.Controller()->GetTimeJumpIncome(3600);
  ASSERT_GT(expected, 0);
  double gemsHeard = -1;
  shop.Controller()->OnPurchaseTimeJump.Subscribe([&](TimeJump& bought) {
    EXPECT_EQ(&bought, &hour);
    gemsHeard = gems.Value();
  });
  EXPECT_DOUBLE_EQ(shop.Controller()->PurchaseTimeJump(hour), expected);
  EXPECT_DOUBLE_EQ(gemsHeard, 70);
  Frames(1);
  EXPECT_DOUBLE_EQ(coins.Value(), expected);
}

TEST_F(ShopTest, APaidPackIsGrantedOnceWithOrWithoutTheShop) {
  int heard = 0;
  shop.Controller()->OnPurchaseCurrencyPack.Subscribe([&](CurrencyPack&) { ++heard; });
  shop.Controller()->PurchaseCurrencyPack(pouch);
  Frames(1);
  EXPECT_DOUBLE_EQ(gems.Value(), 180);
  EXPECT_EQ(heard, 1);
  // The store may answer after the scene has gone: the grant stands on the pack alone.
  shop.Clear();
  ShopController::GrantCurrencyPack(engine.get(), pouch);
  Frames(1);
  EXPECT_DOUBLE_EQ(gems.Value(), 260);
}

TEST_F(ShopTest, CatalogueLookUpsAndTimeJumpLengths) {
  EXPECT_EQ(shopSettings.GetTimeJumpByKey("OneHour"), &hour);
  EXPECT_EQ(shopSettings.GetTimeJumpByKey(""), nullptr);
  EXPECT_EQ(shopSettings.GetCurrencyPackByKey("GemsPouch"), &pouch);
  EXPECT_EQ(shopSettings.GetCurrencyPackByKey("Nothing"), nullptr);
  for (auto [seconds, text] : std::vector<std::pair<int, std::string>>{{5400, "1h 30m"}, {3600, "1h 00m"}, {45, "45s"}})
    EXPECT_EQ(TimeJump::FormatLength(seconds), text) << seconds;
}

// The shop's grants: a time jump pays the production's income for its span and takes its gems, written before
// anyone hears of it; a currency pack's grant needs no shop; the remote document's override; and the names.
#include "ExpectErrors.h"
#include "game/production/ProductionFixture.h"
#include "primitives/holders/ConfigJson.h"
#include "primitives/prices/CurrencyPrice.h"
#include "shop/ShopModule.h"

using namespace bw;
using namespace bw::test;

namespace {
struct ShopTest : ProductionFixture {
  CurrencyController& gems = AddCurrency("HardCurrency", 100);
  ShopModule shop;
  ShopSettings shopSettings;
  TimeJump hour, day;
  CurrencyPack pouch, crate;

  ShopTest() {
    shop.SetKey("Restaurant0Shop");
    shop.SetSettings(&shopSettings);
    shop.SetGeneratorsModule(&production);
    hour.SetKey("OneHour");
    hour.SetTime(3600);
    hour.SetPrice(std::make_unique<CurrencyPrice>(&gems, 30, 0.f));
    shopSettings.AddTimeJump(&hour);
    day.SetKey("OneDay");
    day.SetTime(86400);
    day.SetPrice(std::make_unique<CurrencyPrice>(&gems, 400, 0.f));
    shopSettings.AddTimeJump(&day);
    pouch.SetKey("GemsPouch");
    pouch.SetCurrency(&gems);
    pouch.SetRewardValue(80);
    shopSettings.AddHardCurrencyPack(&pouch);
    crate.SetKey("GemsCrate");
    crate.SetCurrency(&gems);
    crate.SetRewardValue(500);
    shopSettings.AddHardCurrencyPack(&crate);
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
  for (auto [seconds, text] : std::vector<std::pair<int, std::string>>{
           {5400, "1h 30m"}, {3600, "1h"}, {86400, "1d"}, {97200, "1d 3h"}, {45, "45s"}})
    EXPECT_EQ(TimeJump::FormatLength(seconds), text) << seconds;
}

TEST_F(ShopTest, TheRemoteDocumentRewritesTheCatalogueEntryByEntryAndStopsAtAMissingOne) {
  ShopConfig config(shopSettings);
  ASSERT_EQ(config.timeJumps.size(), 2u);
  config.timeJumps[0].time = 1800;
  config.timeJumps[1].time = 7200;
  config.timeJumps.push_back(config.timeJumps[0]);  // a third entry for two time jumps is ignored
  config.hardCurrencyPacks[0].rewardValue = 90;
  config.hardCurrencyPacks.resize(1);  // one entry for two packs: the first changes, the second is left
  shopSettings.FromJson("", &manager);
  EXPECT_EQ(hour.Time(), 3600);
  {
    ExpectErrors failure(1);
    shopSettings.FromJson(WriteConfigJson(config), &manager);
  }
  EXPECT_EQ(hour.Time(), 1800);
  EXPECT_EQ(day.Time(), 7200);
  ASSERT_NE(day.Price(), nullptr);
  EXPECT_DOUBLE_EQ(day.Price()->Ammount(), 400);
  EXPECT_EQ(pouch.RewardValue(), 90);
  EXPECT_EQ(crate.RewardValue(), 500);
}

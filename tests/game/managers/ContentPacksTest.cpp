// Manager chests on offer: the list, and a purchase that is refused unaffordable, pays after taking its reward,
// leaves the pack on offer, and is free for an ad.
#include "ManagersFixture.h"
#include "framework/gamestate/GameStateCounters.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/TokenPackReward.h"

using namespace bw;
using namespace bw::test;

namespace {
// Runs a small offer of two chests, one priced and one taken for an ad, each giving four of Ada's
// tokens. The constructor only wires settings, currency and rewards together. StartPacks then adds
// the modules and loads them, and has to come before any use of Controller(), which dereferences
// what the packs module holds. Purchases go through that controller and show up in Ada's tokens,
// the gems balance, the list of active packs and the event counters.
struct ContentPacksTest : ManagersFixture {
  ManagerContentPacksModule packs;
  ManagerContentPacksSettings packsSettings;
  MergeableGeneratorGroup& meals = Group("Meals");
  GeneratorManagerRarity& common = Rarity("Common");
  GeneratorManagerModel& ada = Manager("Ada", common, meals);
  ManagerContentPack priced, ad;
  int purchases = 0;

  ContentPacksTest() {
    packs.SetKey("Packs");
    packs.SetSettings(&packsSettings);
    packsSettings._economyModule.Set(&economy);
    for (auto* pack : {&priced, &ad}) {
      pack->_reward = std::make_unique<ManagerTokensReward>(
          &managers, std::vector<ManagerTokensRewardAmount>{ManagerTokensRewardAmount(&ada, 4)});
      pack->_currency.Set(&gems);
      packsSettings._activeContentPacks.emplace_back().Set(pack);
    }
    priced.SetKey("Priced");
    priced._price = 50;
    ad.SetKey("Ad");
    ad._purchaseWithAds = true;
    // Far above the zero balance of the ad test, so a purchase that goes through there shows that
    // the price is ignored.
    ad._price = 1000;
  }
  // Runs before the members and the base fixture are destroyed, so the module lets go while the
  // settings and packs it points to still exist.
  ~ContentPacksTest() override { packs.Clear(); }
  void StartPacks() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(managers);
    manager.AddModule(packs);
    Load(manager);
    Controller().OnManagerContentPackPurchase.Subscribe([this](ManagerContentPack&) { ++purchases; });
  }
  ManagerContentPacksController& Controller() { return *packs.Controller(); }
  // Replaces the balance and does not add to it: 49.99 followed by 50 leaves 50, which a purchase
  // at 50 brings to 0.
  void Gems(double value) {
    gems.Set(value);
    gems.SyncSilent();
  }
};
}  // namespace

TEST_F(ContentPacksTest, APricedPackIsBoughtOnlyWithTheCommittedBalanceAndStaysOnOffer) {
  StartPacks();
  // One hundredth below the price of 50. The refusal returns null, gives no tokens and raises no
  // purchase event.
  Gems(49.99);
  EXPECT_EQ(Controller().PurchaseContentPack(priced), nullptr);
  EXPECT_EQ(Get("Ada").TokenAmount(), 0);
  EXPECT_EQ(purchases, 0);
  Gems(50);
  auto taken = Controller().PurchaseContentPack(priced);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(Get("Ada").TokenAmount(), 4);
  EXPECT_DOUBLE_EQ(gems.FrameCurrencyValue(), 0);
  EXPECT_EQ(purchases, 1);
  EXPECT_TRUE(Controller().IsActive(priced));
  EXPECT_NE(EconomyFile().find("Gems"), std::string::npos);  // the economy is saved with the charge
}

TEST_F(ContentPacksTest, AnAdPackIsTakenWhateverTheBalanceAndPaysNothing) {
  StartPacks();
  Gems(0);
  ASSERT_NE(Controller().PurchaseContentPack(ad), nullptr);
  EXPECT_EQ(Get("Ada").TokenAmount(), 4);
  EXPECT_DOUBLE_EQ(gems.FrameCurrencyValue(), 0);
}

TEST_F(ContentPacksTest, TheOfferListsAPackAsOftenAsItIsAddedAndRemovesOneAtATime) {
  StartPacks();
  int added = 0, removed = 0;
  Controller().OnAddManagerContentPack.Subscribe([&](ManagerContentPack&) { ++added; });
  Controller().OnRemoveManagerContentPack.Subscribe([&](ManagerContentPack&) { ++removed; });
  // The constructor listed this pack once, so the list now holds it twice beside the priced one.
  // The first removal leaves one entry, the second takes the last, and the third finds nothing,
  // returns false and raises no event.
  Controller().AddManagerContentPack(ad);
  EXPECT_EQ(Controller().ActiveContentPacks().size(), 3u);
  EXPECT_TRUE(Controller().RemoveManagerContentPack(ad));
  EXPECT_TRUE(Controller().IsActive(ad));
  EXPECT_TRUE(Controller().RemoveManagerContentPack(ad));
  EXPECT_FALSE(Controller().RemoveManagerContentPack(ad));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 2);
}

TEST_F(ContentPacksTest, APackRewardTakesThePackAtLeastOnceAndMultipliesTheCount) {
  StartPacks();
  ManagerContentPackReward reward;
  reward._contentPack.Set(&priced);
  // Zero counts as one pack, so multiplying by 3 gives three pack rewards of 4 tokens each, 12 in
  // all.
  reward._amount = 0;
  auto taken = reward.GetController();
  taken->Multiply(3);
  taken->Take();
  EXPECT_EQ(dynamic_cast<ManagerContentPackRewardController&>(*taken).ContentPackRewardControllers().size(), 3u);
  EXPECT_EQ(Get("Ada").TokenAmount(), 12);
  EXPECT_DOUBLE_EQ(gems.FrameCurrencyValue(), 0);  // never paid
}

TEST_F(ContentPacksTest, RareAndEpicChestsCountInTheLifetimeCounters) {
  StartPacks();
  Gems(1000);
  auto& counters = engine->Service<GameStateCounters>();
  // Lets one pack pass for several kinds, since the counters go by the view key. The legendary
  // purchase succeeds but adds to none of the counters checked.
  priced._overrideViewKey = true;
  for (const char* kind : {"RareContentPack", "EpicContentPack", "EpicContentPack", "LegendaryContentPack"}) {
    priced._viewKey = kind;
    ASSERT_NE(Controller().PurchaseContentPack(priced), nullptr);
  }
  EXPECT_EQ(counters.totalRareChestsOpened, 1);
  EXPECT_EQ(counters.totalEpicChestsOpened, 2);
  EXPECT_EQ(counters.totalFreeChestsOpened, 0);
}

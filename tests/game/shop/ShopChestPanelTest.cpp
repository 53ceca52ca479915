// The shop's chest panels and the free chest: the chest that stands in for it counts down to its return every
// second while shown, reads 0s once the wait is over, and stops for good once hidden; the free one says it waits.
#include "ExpectErrors.h"
#include "engine/text/Localization.h"
#include "game/managers/ManagersFixture.h"
#include "managers/FreeManagerContentPackModule.h"
#include "managers/ManagerTokensReward.h"
#include "primitives/timers/TimerClock.h"
#include "shop/ManagerContentPackPanel.h"
#include "shop/ShopScreen.h"

using namespace bw;
using namespace bw::test;

namespace {
struct ShopChestPanelTest : ManagersFixture {
  Localization& terms = engine->AddService<Localization>();
  ShippedContent content{*engine};
  ManagerContentPacksModule packs;
  ManagerContentPacksSettings packsSettings;
  FreeManagerContentPackModule free;
  FreeManagerContentPackSettings freeSettings;
  MergeableGeneratorGroup& meals = Group("Meals");
  GeneratorManagerModel& ada = Manager("Ada", Rarity("Common"), meals);
  ManagerContentPack freePack, adPack;
  ModulesManager list;
  Object* root = scene.CreateObject("Hud", true);
  ShopScreen* screen = nullptr;

  ShopChestPanelTest() {
    TimerClock::Bind(engine.get());
    terms.LoadFolder(BRASSWICK_CONTENT_DIR);
    content.UseShipped(*provider, {"ShopScreen", "ShopContentPackPanel"});
    packs.SetKey("Packs");
    packs.SetSettings(&packsSettings);
    packsSettings._economyModule.Set(&economy);
    for (auto* pack : {&freePack, &adPack}) {
      pack->_reward = std::make_unique<ManagerTokensReward>(
          &managers, std::vector<ManagerTokensRewardAmount>{ManagerTokensRewardAmount(&ada, 1)});
      pack->_currency.Set(&gems);
    }
    // The shipped chests' looks and texts.
    freePack.SetKey("Free");
    freePack._overrideViewKey = true;
    freePack._viewKey = "FreeContentPack";
    adPack.SetKey("Ad");
    adPack._overrideViewKey = true;
    adPack._viewKey = "AdContentPack";
    adPack._purchaseWithAds = true;
    packsSettings._activeContentPacks.emplace_back().Set(&adPack);
    free.SetKey("FreePack");
    free.SetSettings(&freeSettings);
    UseJsonSaves(freeSettings);
    auto countdown = std::make_unique<CountdownTimer>();
    countdown->_countdownDuration = 90;
    freeSettings._cooldownTimer = std::move(countdown);
    freeSettings._managerContentPacksModule.Set(&packs);
    freeSettings._managerContentPackToAdd.Set(&freePack);
    freeSettings._managerContentPackToRemove.Set(&adPack);
    for (Module* module : std::initializer_list<Module*>{&economy, &production, &managers, &packs, &free})
      list.AddModule(*module);
    Load(list);
    engine->Service<AssetsHelper>().Instantiate<ShopScreen>(*root, "ShopScreen", root,
                                                            [this](ShopScreen* made) { screen = made; });
    Frames(2);
  }
  ~ShopChestPanelTest() override {
    free.Clear();
    packs.Clear();
    TimerClock::Bind(nullptr);
  }
  ManagerContentPackPanel& Panel(ManagerContentPack& pack) {
    ManagerContentPackPanel* made = nullptr;
    engine->Service<AssetsHelper>().Instantiate<ManagerContentPackPanel>(
        *root, "ShopContentPackPanel", root, [&](ManagerContentPackPanel* panel) { made = panel; });
    Frames(2);
    EXPECT_NE(made, nullptr);
    made->Setup(*screen, pack, &packs, &free);
    return *made;
  }
  std::string Line(const ManagerContentPackPanel& panel) {
    const std::string& shown = panel.DescriptionShown();
    const size_t cut = shown.rfind('\n');
    return cut == std::string::npos ? std::string() : shown.substr(cut + 1);
  }
  std::string Waiting(const std::string& time) {
    std::string text = terms.Translate("FreeManagerContentPack_Unavailable");
    return text.replace(text.find("{0}"), 3, time);
  }
};
}  // namespace

TEST_F(ShopChestPanelTest, TheStandInCountsDownToTheFreeChestAndStopsOnceHidden) {
  // The stand-in asset store has no chest pictures.
  ExpectErrors pictures(3, "IconLarge");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(free.Controller()->Active());
  ManagerContentPackPanel& waiting = Panel(freePack);
  EXPECT_EQ(Line(waiting), terms.Translate("FreeManagerContentPack_Available"));
  // Taken: the free chest leaves and the stand-in shows when it comes back.
  packs.Controller()->PurchaseContentPack(freePack);
  ManagerContentPackPanel& standIn = Panel(adPack);
  EXPECT_EQ(Line(standIn), Waiting("1m 30s"));
  RunFor(2);
  EXPECT_EQ(Line(standIn), Waiting("1m 28s"));
  // A hidden panel keeps its last line, for good.
  standIn.GetObject().SetActive(false);
  RunFor(3);
  standIn.GetObject().SetActive(true);
  RunFor(2);
  EXPECT_EQ(Line(standIn), Waiting("1m 28s"));
  // Past its end, until the chests trade places again, the wait reads nothing left.
  ManagerContentPackPanel& late = Panel(adPack);
  clock.Advance(120);
  RunFor(1.5);
  EXPECT_EQ(Line(late), Waiting("0s"));
}

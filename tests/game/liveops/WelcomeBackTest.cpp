// The welcome-back popup over real production and the real ad flow: one popup for one absence, the coins reaching
// the HUD counter exactly once (collected, multiplied, or arriving while the popup is up or closing), and the
// order of the flag and events that the other automatic popups wait on.
#include <algorithm>
#include <map>

#include "ExpectErrors.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/format/BigNumbersHelper.h"
#include "game/PopupWorld.h"
#include "game/framework/ShippedGame.h"
#include "game/primitives/TestBlocks.h"
#include "liveops/offline/OfflineIncomeDisplay.h"
#include "liveops/offline/OfflineRewardView.h"
#include "monetisation/deals/DealPurchasedView.h"
#include "presentation/backkey/CloseApplicationView.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/flying/CurrencyExplossionEffect.h"
#include "presentation/screens/ViewManager.h"
#include "presentation/tooltip/ActionFailedTooltip.h"

using namespace bw;
using namespace bw::test;

namespace {

struct WelcomeBackTest : testing::Test, PopupWorld {
  MergeableGeneratorModel& line = AddLine("Meals");
  CurrencyView* counter = nullptr;
  OfflineRewardView* view = nullptr;
  std::vector<std::string> events;

  explicit WelcomeBackTest(float baseOfflineMultiplier = 1) {
    productionSettings._offlineRewardMultiplier = baseOfflineMultiplier;
    reach.reach = Reach::ViaLocalArea;
    productionSettings._maxOfflineTime = 7200;
    productionSettings._offlineRewardVideoMultiplier = 3;
    // One line that earns 1 coin a second.
    line._loadTimeEquation = Eq(1);
    line._powerEquation = Eq(1);
    line._movementTimeEquation = Eq(1);
    line._itemCostEquation = Eq(10);
    line._slotCostEquation = Eq(50);
    line._slotUnlockTimeEquation = Eq(60);
    line._upgradeBaseItemLevelCostEquation = Eq(100);
    line._maxVideosAllowedEquation = Eq(2);
    line._unlockCost = -1;
    line._minSlots = 4;
    line._maxSlots = 9;
    line._defaultLevels = {1};
    line._purchaseItemCurrency.Set(&coins);
    line._unlockCurrency.Set(&coins);
    LateUpdateManager::Instance(*engine);
    UseAds();
    content.UseShipped(*provider, {"WelcomeBack", "WelcomeBackBonus"});

    counter = &hud->CreateChild("Coins", true)->AddComponent<CurrencyView>();
    counter->SetCurrency(&coins);
    view = &hud->CreateChild("OfflineReward", true)->AddComponent<OfflineRewardView>();
    view->SetAssetKey("WelcomeBack");
    view->SetCameraDrag(camera);
    view->SetParts(&production, adView, 1);
    view->OnBeforeShow.Subscribe(*view, [this] { events.push_back("before-show"); });
    view->OnShow.Subscribe(*view, [this] { events.push_back("show"); });
    view->OnHide.Subscribe(*view, [this] { events.push_back("hide"); });
    Frames(1);
    LoadModules();
    counter->Setup();
    counter->Init();
    // What the lines earn in play reaches the counter at once, as the HUD's production view does it.
    production.Controller()->OnCollect.Subscribe(*counter,
                                                 [this](CurrencyController&, double amount) { counter->Add(amount); });
    RunFor(1);
  }
  void Away(double seconds) {
    PauseManager::Instance(*engine)->OnApplicationPause(true);
    clock.Advance(seconds);
    PauseManager::Instance(*engine)->OnApplicationPause(false);
  }
  // An earning as production pays it: into the currency, then announced.
  void Earn(float seconds, double amount) {
    coins.Add(amount);
    production.Offline()->OnOfflineRewardEarn.Raise(seconds, amount);
  }
  OfflineRewardScreen* Screen() { return view->Screen(); }
  // The counter once every coin has landed agrees with the economy.
  void ExpectCounterCaughtUp() {
    RunFor(0.1);
    EXPECT_NEAR(counter->CurrencyValue(), coins.Value(), 1e-6);
  }
  size_t Stacked() { return Stack().CurrentScreens().size(); }
};

struct HalfOfflineRateTest : WelcomeBackTest {
  HalfOfflineRateTest() : WelcomeBackTest(0.5f) {}
};

}  // namespace

TEST_F(WelcomeBackTest, AnAbsenceOpensThePopupAndCollectingCreditsTheCounterOnce) {
  EXPECT_FALSE(view->WillBeShow());
  EXPECT_FALSE(view->HasScreen());
  const double before = counter->CurrencyValue();
  Away(3 * 3600);
  EXPECT_TRUE(view->WillBeShow());
  EXPECT_TRUE(events.empty());
  RunFor(0.3);
  EXPECT_EQ(events, (std::vector<std::string>{"before-show", "show"}));
  EXPECT_FALSE(view->WillBeShow());
  EXPECT_EQ(Stack().CurrentScreenType(), ViewManager::EScreen::OfflineReward);
  EXPECT_TRUE(camera->MovementLocked());
  ASSERT_TRUE(Screen());
  EXPECT_NEAR(Screen()->OfflineTime(), 3 * 3600, 1);
  EXPECT_NEAR(Screen()->OfflineReward(), 7200, 1);  // capped at the maximum time away
  RunFor(3);
  // Paid already, but the counter waits for the coins.
  EXPECT_NEAR(coins.Value() - before, 7200, 5);  // and what the line made meanwhile
  EXPECT_NEAR(counter->CurrencyValue(), before, 5);
  Screen()->Hide();
  Screen()->Hide();
  RunFor(1);
  EXPECT_EQ(events.back(), "hide");
  EXPECT_FALSE(view->HasScreen());
  EXPECT_EQ(Stacked(), 0u);
  EXPECT_FALSE(camera->MovementLocked());
  ExpectCounterCaughtUp();
  RunFor(5);
  ExpectCounterCaughtUp();
}

TEST_F(WelcomeBackTest, AVideoPaysTheMultipleAndItsPopupCreditsTheCounterOnce) {
  Away(3600);
  RunFor(2);
  auto* screen = Screen();
  ASSERT_TRUE(screen);
  const double paid = screen->OfflineReward();
  const double coinsBefore = coins.Value(), counterBefore = counter->CurrencyValue();
  screen->WatchVideo();
  EXPECT_TRUE(screen->IsVisible());
  screen->Hide();  // not while the video plays
  EXPECT_FALSE(screen->IsSpent());
  RunFor(6);
  ASSERT_TRUE(screen->AdSuccessPopUp());
  EXPECT_TRUE(screen->IsSpent());
  EXPECT_NEAR(coins.Value() - coinsBefore, paid * 2, 8);  // V - 1 more, plus what the line made meanwhile
  EXPECT_NEAR(screen->AdSuccessPopUp()->OfflineRewardIncome(), paid * 3, 1e-6);
  EXPECT_EQ(Stacked(), 1u);  // still on the stack behind its follow-up
  EXPECT_NEAR(counter->CurrencyValue(), counterBefore, 8);
  RunFor(1);
  EXPECT_TRUE(screen->Back());  // closes the follow-up
  RunFor(1);
  EXPECT_FALSE(view->HasScreen());
  EXPECT_EQ(Stacked(), 0u);
  ExpectCounterCaughtUp();
}

// A paid video whose follow-up popup cannot be made still ends the screen: the multiplied coins fly to the
// counter, and nothing is left on the stack.
TEST_F(WelcomeBackTest, AVideoWhoseFollowUpFailsToLoadStillCreditsTheCounterAndEndsTheScreen) {
  provider->shippedTemplates.erase("WelcomeBackBonus");
  Away(3600);
  RunFor(2);
  auto* screen = Screen();
  ASSERT_TRUE(screen);
  const double paid = screen->OfflineReward();
  const double coinsBefore = coins.Value();
  {
    ExpectErrors failed(1, "WelcomeBackBonus");
    screen->WatchVideo();
    RunFor(7);
  }
  EXPECT_NEAR(coins.Value() - coinsBefore, paid * 2, 8);
  EXPECT_FALSE(view->HasScreen());
  EXPECT_EQ(Stacked(), 0u);
  ExpectCounterCaughtUp();
}

// The real back key, through the quit confirmation's gate that acts only on a fully visible top, closes the popup
// and, after a paid video, its follow-up.
TEST_F(WelcomeBackTest, TheBackKeyClosesThePopupAndItsVideoFollowUp) {
  hud->CreateChild("Back", true)->AddComponent<CloseApplicationView>().SetCameraDrag(camera);
  for (bool video : {false, true}) {
    Away(3600);
    RunFor(2);
    ASSERT_TRUE(Screen()) << video;
    if (video) {
      Screen()->WatchVideo();
      RunFor(7);
      ASSERT_TRUE(Screen()->AdSuccessPopUp());
    }
    PressBack();
    RunFor(1);
    EXPECT_FALSE(view->HasScreen()) << video;
    EXPECT_EQ(Stacked(), 0u) << video;
    ExpectCounterCaughtUp();
  }
}

// An earning that finds the popup up, closing, or behind its video follow-up only flies to the counter: the spent
// instance is never shown or stacked again, the flag is down at once, and every coin is counted once.
TEST_F(WelcomeBackTest, AnEarningWhileThePopupIsUpOrClosingOnlyFliesToTheCounter) {
  struct Case {
    const char* moment;
    std::function<void(WelcomeBackTest&)> reach;
  };
  const std::vector<Case> cases = {
      {"visible", [](WelcomeBackTest&) {}},
      {"closing",
       [](WelcomeBackTest& t) {
         t.Screen()->Hide();
         t.RunFor(0.2);
       }},
      {"off the stack, not released",
       [](WelcomeBackTest& t) {
         t.Screen()->Hide();
         t.RunFor(0.55);
       }},
      {"behind the video follow-up",
       [](WelcomeBackTest& t) {
         t.Screen()->WatchVideo();
         t.RunFor(6.5);
       }},
  };
  for (const Case& c : cases) {
    struct Fresh : WelcomeBackTest {
      void TestBody() override {}
    } t;
    SCOPED_TRACE(c.moment);
    t.Away(3600);
    t.RunFor(2);
    OfflineRewardScreen* first = t.Screen();
    ASSERT_TRUE(first);
    c.reach(t);
    const size_t stacked = t.Stacked();
    const auto shows = std::count(t.events.begin(), t.events.end(), "show");
    t.Earn(90, 500);
    EXPECT_FALSE(t.view->WillBeShow());
    t.RunFor(0.5);
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "show"), shows);
    EXPECT_LE(t.Stacked(), stacked);
    if (auto* screen = t.Screen()) {
      EXPECT_EQ(screen, first);
      EXPECT_NE(screen->OfflineReward(), 500);
      if (screen->IsVisible()) screen->Hide();
      if (auto* popup = screen->AdSuccessPopUp()) popup->Close();
    }
    t.RunFor(2);
    EXPECT_FALSE(t.view->HasScreen());
    EXPECT_EQ(t.Stacked(), 0u);
    EXPECT_EQ(t.Stack().CurrentScreenType(), ViewManager::EScreen::Gameplay);
    EXPECT_FALSE(t.camera->MovementLocked());
    t.ExpectCounterCaughtUp();
  }
}

TEST_F(WelcomeBackTest, ASecondEarningBeforeTheShowReplacesTheFirstWhichStillReachesTheCounter) {
  const double counterBefore = counter->CurrencyValue();
  Earn(120, 100);
  RunFor(0.05);
  Earn(300, 250);
  EXPECT_NEAR(counter->CurrencyValue(), counterBefore, 2);  // committed in the late frame
  RunFor(0.05);
  EXPECT_NEAR(counter->CurrencyValue(), counterBefore + 100, 2);
  RunFor(0.2);
  ASSERT_TRUE(Screen());
  EXPECT_EQ(Screen()->OfflineReward(), 250);
  EXPECT_EQ(Screen()->OfflineTime(), 300);
  // Both queued shows ran: one showed, the other stopped at the visible screen.
  EXPECT_EQ(events, (std::vector<std::string>{"before-show", "show", "before-show"}));
  EXPECT_FALSE(view->WillBeShow());
  EXPECT_EQ(Stacked(), 1u);
  RunFor(2);
  Screen()->Hide();
  RunFor(1);
  ExpectCounterCaughtUp();
}

// A deal's thanks that closes with a reward the reward popup cannot present brings the counters to the balance.
// The balance holds the popup's earnings and a reward whose coins are still flying: each reaches the counter once,
// with its own coins.
TEST_F(WelcomeBackTest, ADealsThanksOverThePopupLeavesItsEarningsAndTheFlyingCoinsToTheirCoins) {
  content.UseShipped(*provider, {"FlyingCoin", "DealPurchasedScreen"});
  auto& pool = hud->CreateChild("CoinPool", true)->AddComponent<CurrencyExplossionEffectPool>();
  pool.SetDestiny(hud->CreateChild("CoinIcon", true));
  pool.Configure("FlyingCoin", 40, 0);
  pool.Initialize();
  counter->SetExplossionEffectPool(&pool);
  auto& thanks = hud->CreateChild("Purchased", true)->AddComponent<DealPurchasedView>();
  thanks.SetAssetKey("DealPurchasedScreen");
  thanks.SetCameraDrag(camera);
  thanks.SetParts(&economy, nullptr);
  view->SetDeals(nullptr, nullptr, nullptr, nullptr, nullptr, &thanks, nullptr, {});
  Deal deal;
  deal.SetKey("LunchRush");
  Sprite icon;
  provider->assets[deal.LargeIconKey()] = &icon;

  Away(3600);
  RunFor(2);
  ASSERT_TRUE(Screen());
  const double earnings = Screen()->OfflineReward();
  thanks.Show(deal, std::make_shared<TallyRewardController>(1));
  RunFor(1);
  ASSERT_TRUE(thanks.Screen());
  // Paid, and flying to the counter, as the reward popup sends a gift.
  coins.Add(300);
  counter->CurrencyExplossion(300, {0, 0, 0}, nullptr);
  thanks.Screen()->Hide();
  RunFor(0.4);
  EXPECT_FALSE(thanks.Screen() && thanks.Screen()->IsVisible());
  EXPECT_NEAR(counter->CurrencyValue(), coins.Value() - earnings - 300, 2);
  RunFor(1);
  EXPECT_NEAR(counter->CurrencyValue(), coins.Value() - earnings, 2);
  Screen()->Hide();
  RunFor(1);
  EXPECT_FALSE(view->HasScreen());
  ExpectCounterCaughtUp();
}

TEST_F(WelcomeBackTest, AViewDestroyedBeforeTheShowDropsIt) {
  Earn(120, 100);
  RunFor(0.05);
  engine->Destroy(view->GetObject());
  RunFor(0.5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Stacked(), 0u);
}

TEST_F(HalfOfflineRateTest, TheOfflineRateShowsTheBaseMultiplierAndABadgeForBoosts) {
  auto* label = hud->CreateChild("OfflineIncome", true);
  auto& rate = label->CreateChild("Rate", true)->AddComponent<Text>();
  auto& badge = label->CreateChild("Badge", true)->AddComponent<Text>();
  auto* panel = label->CreateChild("Boost", true);
  label->AddComponent<OfflineIncomeDisplay>().SetParts(&production, &rate, &badge, panel);
  RunFor(0.1);
  auto& restaurant = *production.Controller();
  EXPECT_EQ(rate.GetText(), BigNumbersHelper::FormatWithSuffix(restaurant.CachedIncomePerSecond() * 0.5) + "/s");
  EXPECT_FALSE(badge.Enabled());
  EXPECT_FALSE(panel->ActiveSelf());
  production.Offline()->ImproveOfflineRewardMultiplier(2);
  EXPECT_TRUE(badge.Enabled());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(badge.GetText(), "x2");
  restaurant.OnIncomePerSecondChange.Raise(3000);
  EXPECT_EQ(rate.GetText(), "1.50K/s");  // the boost shows only in the badge
  production.Offline()->ImproveOfflineRewardMultiplier(0.5f);
  EXPECT_FALSE(badge.Enabled());
  EXPECT_FALSE(panel->ActiveSelf());
  production.Offline()->ImproveOfflineRewardMultiplier(1.5f);
  EXPECT_EQ(badge.GetText(), "x1.5");
}

namespace {

// A new player's three boards, each with an item, and twenty seconds of earning.
void OpenTheBoards(FreshGame& game) {
  for (const char* board : {"MealsBoard", "StaffBoard", "VehiclesBoard"}) {
    game.Line(std::string("wait-for ") + board + "/Locked/UnlockButton");
    game.Line("wait 1");
    game.Line(std::string("tap ") + board + "/Locked/UnlockButton");
    game.Line("wait 1");
    game.Line(std::string("tap ") + board + "/Unlocked/BuyButton");
  }
  game.Line("wait 20");
}

}  // namespace

// The deal promoted at the popup's foot reads as large in Spanish as in English: the line of one language at the
// floor beside its larger twin reads as squeezed into the box.
TEST(WelcomeBackShippedTest, ThePromotedDealsLineReadsAtOneSizeInBothLanguages) {
  std::map<std::string, float> sizes;
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    FreshGame game(FreshGame::Start::AtTerms);
    game.Line(std::string("language ") + language);
    game.AcceptTerms();
    OpenTheBoards(game);
    game.Line("restart 28800");
    game.Line("wait-for WelcomeBack/CollectButton");
    game.Line("wait 2");
    auto* info = game.Find<Text>("WelcomeBack/Offerwall/Info");
    ASSERT_NE(info, nullptr);
    sizes[language] = info->ShownFontSize();
  }
  EXPECT_GE(sizes["Spanish"], 0.95f * sizes["English"]) << sizes["Spanish"] << " against " << sizes["English"];
}

// The first frame back from an absence takes the long step of a stall, in which a wait and an opening begun then
// would pass at once. The popup is built on that frame and springs open over frames of its own; a new item that a
// merge just before leaving reached is announced once the welcome-back popup has gone, never over it.
TEST(WelcomeBackShippedTest, AReturnsPopupSpringsOpenOnFramesOfItsOwnAndANewItemWaitsUntilItHasGone) {
  using EScreen = ViewManager::EScreen;
  FreshGame game;
  OpenTheBoards(game);
  game.Line("tap MealsBoard/Unlocked/BuyButton");
  game.Line("wait 1");
  // Left while the merge still plays, so its announcement falls due in the first frame back.
  game.Line("drag MealsBoard/Unlocked/MergeZone/Grid/Slot1 MealsBoard/Unlocked/MergeZone/Grid/Slot0");
  game.Line("away 7200");
  const auto& stack = game.GetEngine().Service<ViewManager>();
  auto listed = [&](EScreen type) { return std::ranges::count(stack.CurrentScreenTypes(), type) > 0; };
  int built = -1, shown = -1, opening = 0;
  for (int frame = 0; frame < 60; ++frame) {
    if (built < 0 && game.Shown("WelcomeBack")) built = frame;
    if (shown < 0 && listed(EScreen::OfflineReward)) shown = frame;
    if (auto window = game.GetEngine().FindAll("WelcomeBack/Window"); shown >= 0 && window.size() == 1) {
      const float scale = window[0]->LocalScale().x;
      if (scale > 0.05f && scale < 0.95f) ++opening;
    }
    EXPECT_FALSE(listed(EScreen::GeneratorItemUnlocked)) << "frame " << frame;
    game.runner->Frames(1);
  }
  EXPECT_EQ(built, 0) << "the popup is built on the first frame back";
  EXPECT_GT(shown, built) << "and shown on a later one";
  EXPECT_GE(opening, 3) << "its window grows to its size over several frames";
  game.Line("wait-for WelcomeBack/CollectButton");
  game.Line("tap WelcomeBack/CollectButton");
  // The popups that open by themselves after it (a deal) are closed as a player would, until the new item shows.
  for (int frame = 0; frame < 60 * 10 && !listed(EScreen::GeneratorItemUnlocked); ++frame) {
    EXPECT_FALSE(listed(EScreen::OfflineReward) && listed(EScreen::GeneratorItemUnlocked));
    if (listed(EScreen::Deal) && game.Shown("IncomeDealDealScreen/Window/Close")) game.Line("key back");
    game.runner->Frames(1);
  }
  EXPECT_TRUE(listed(EScreen::GeneratorItemUnlocked)) << "the new item is announced after the welcome-back popup";
  EXPECT_FALSE(listed(EScreen::OfflineReward));
}

// Analytics as the log shows it: the parameter lists' kinds, duplicates and mix-ups; the conversions of amounts;
// the events the game's own notices become, with the common parameters, in order; and the first ten minutes of
// play through real taps, whose log holds the first-time flow, the days played, the screens and the new levels.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/scene/ManualClock.h"
#include "framework/context/FrameworkContext.h"
#include "framework/gamestate/GameStateCounters.h"
#include "game/framework/ShippedGame.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/deals/Deal.h"
#include "monetisation/deals/DealView.h"
#include "monetisation/deals/DealsModule.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/InAppPurchaseResult.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "platform/desktop/AnalyticsLogFile.h"
#include "presentation/screens/ViewManager.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "services/analytics/AnalyticsManager.h"
#include "shop/DealPanel.h"

using namespace bw;
using namespace bw::test;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Game : FreshGame {
  using FreshGame::FreshGame;
  size_t seen = 0;
  std::vector<std::string> Log() {
    auto text = GetEngine().Service<FrameworkContext>().Files().Read(AnalyticsLogFile::kFile);
    return Lines(text.value_or(""));
  }
  // The lines logged since the last call.
  std::vector<std::string> New() {
    auto all = Log();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
    seen = all.size();
    return fresh;
  }
  // The common parameters as they stand now, for expected lines.
  std::string Common() {
    auto& counters = GetEngine().Service<GameStateCounters>();
    const int seconds = counters.savedGameSeconds + static_cast<int>(std::floor(GetEngine().GetTime().time)) -
                        counters.sessionSavedGameSeconds;
    auto* gems = GetEngine().Service<Assets>().LoadNow<CurrencyController>("HardCurrencyController");
    return " is_tutorial:long=" + std::to_string(counters.IsTutorialActive() ? 1 : 0) +
           " game_second:long=" + std::to_string(seconds) +
           " hard_currency:long=" + std::to_string(static_cast<int>(gems->Value())) + " level:long=1";
  }
};

}  // namespace

TEST(AnalyticsTest, ParameterListsKeepTheirKindsAndRefuseTheOtherProvider) {
  AppParametersWrapper app;
  app.Add("x", true);
  app.Add("y", 2.5f);
  app.Add("x", int32_t{-3});
  app.Add("t", "text");
  app.AddNull("n");
  EXPECT_EQ(AnalyticsLogFile::Line("app event e", app.Get()),
            "app event e x:long=1 y:double=2.5 x:long=-3 t:text=\"text\" n:text=null");

  SocialParametersWrapper social;
  social.Add("ad_type", "rewarded_video");
  social.Add("premium", true);
  social.Add("tier", int32_t{4});
  EXPECT_THROW(social.Add("tier", int32_t{5}), std::invalid_argument);
  EXPECT_EQ(AnalyticsLogFile::Line("social event e", social.Get()),
            "social event e ad_type:text=\"rewarded_video\" premium:bool=true tier:int=4");

  AppAnalyticsProvider appProvider;
  SocialAnalyticsProvider socialProvider;
  EXPECT_THROW(appProvider.SendEvent("e", social), std::bad_cast);
  // Before its SDK is up the social provider drops the event without looking at the list.
  EXPECT_NO_THROW(socialProvider.SendEvent("e", app));
}

TEST(AnalyticsTest, AmountsLoseTheirFractionAndSaturate) {
  struct Case {
    double value;
    int32_t expected;
  } cases[] = {{12.9, 12},
               {-12.9, -12},
               {1e12, std::numeric_limits<int32_t>::max()},
               {-1e12, std::numeric_limits<int32_t>::min()},
               {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
               {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(AnalyticsInt(c.value), c.expected) << c.value;
}

TEST(AnalyticsTest, TheGamesNoticesBecomeEventsWithTheCommonParameters) {
  Game game;
  Engine& engine = game.GetEngine();
  auto& counters = engine.Service<GameStateCounters>();
  game.New();

  // A rewarded ad closed with its reward on a milestone: the view, the milestone, then attribution.
  counters.totalRewardedAdsCompleted = 50;
  AdView::OnAdComplete(engine).Raise("mergeTileUnlock", AdView::RewardedAdTypeKey, true);
  std::string common = game.Common();
  EXPECT_EQ(game.New(),
            (std::vector<std::string>{"app event ad_view ad_type:text=\"REWARDED\" ad_name:text=\"mergeTileUnlock\" "
                                      "ad_state:text=\"1\"" +
                                          common,
                                      "app event ads_completed_50",
                                      "social event AdImpression sum=1 ad_type:text=\"rewarded_video\""}));
  // Resting on the milestone, a failure, a cancel or an interstitial reaches none.
  AdView::OnAdFail(engine).Raise("mergeTileUnlock", AdView::RewardedAdTypeKey);
  AdView::OnAdComplete(engine).Raise("mergeTileUnlock", AdView::RewardedAdTypeKey, false);
  AdView::OnAdStart(engine).Raise("restaurant", AdView::InterstitialAdTypeKey);
  AdView::OnAdComplete(engine).Raise("restaurant", AdView::InterstitialAdTypeKey, true);
  for (const auto& line : game.New()) EXPECT_EQ(line.find("ads_completed"), std::string::npos) << line;

  // Only a purchase that went through reaches attribution; every result is viewed.
  auto* store = engine.Service<Assets>().LoadNow<InAppPurchasesModule>("InAppPurchases");
  ASSERT_TRUE(store && store->Controller());
  const InAppPurchaseResult cancelled("t", "1", "s", "a", "gems_small", "EUR", 1.99,
                                      InAppPurchaseFailureReason::UserCancelled);
  const InAppPurchaseResult paid("t", "2", "s", "a", "gems_small", "EUR", 1.99, InAppPurchaseFailureReason::None);
  store->Controller()->OnInAppPurchaseEnd.Raise(&cancelled);
  store->Controller()->OnInAppPurchaseEnd.Raise(&paid);
  common = game.Common();
  EXPECT_EQ(game.New(),
            (std::vector<std::string>{"app event iap_view product_id:text=\"gems_small\" iap_state:long=0" + common,
                                      "app event first_purchase", "social purchase amount=1.99 currency=\"EUR\"",
                                      "app event iap_view product_id:text=\"gems_small\" iap_state:long=1" + common}));

  // A day's count is sent once however often its notice repeats; a count off the milestones never.
  counters.daysPlayed = 10;
  counters.OnDayChange.Raise();
  counters.OnDayChange.Raise();
  counters.daysPlayed = 8;
  counters.OnDayChange.Raise();
  EXPECT_EQ(game.New(), std::vector<std::string>{"app event days_played_10"});

  // A shop deal earns its gems at the configured amount; a deal offered for gems is no store offer.
  auto* deals = engine.Service<Assets>().LoadNow<DealsModule>("Deals");
  ASSERT_TRUE(deals && deals->Controller());
  DealController& income = deals->Controller()->UnlockDeal(*engine.Service<Assets>().LoadNow<Deal>("IncomeDeal"));
  DealController& rush = deals->Controller()->UnlockDeal(*engine.Service<Assets>().LoadNow<Deal>("LunchRush"));
  auto reward = income.Model().Reward()->GetController();
  reward->Multiply(3);
  DealPanel::OnPurchase(engine).Raise(income, *reward);
  DealScreen::OnCanPurchase(engine).Raise(rush);
  DealPanel::OnCanPurchase(engine).Raise(income);
  common = game.Common();
  auto* product = dynamic_cast<InAppPurchasePrice*>(income.Price())->IapProduct();
  EXPECT_EQ(game.New(), (std::vector<std::string>{
                            "app event earn_virtual_currency virtual_currency_name:text=\"HardCurrency\" "
                            "value:long=900 source_id:text=\"DEAL_" +
                                income.Model().Key() + "\"" + common,
                            "app event iap_offer product_id:text=\"" + product->CurrentProductId() + "\"" + common}));

  // A screen view is named by its screen type, with a null class.
  engine.Service<ViewManager>().OnScreenBeforeChange.Raise(ViewManager::EScreen::Settings_Support);
  EXPECT_EQ(game.New(), std::vector<std::string>{
                            "app event screen_view screen_name:text=\"Settings_Support\" screen_class:text=null"});
}

// The running season's claims and skips, each with the season read at sending time; a skip reports what
// it cost, not the balance left; a season that has ended is no longer heard.
TEST(AnalyticsTest, TheRunningSeasonsClaimsAndSkipsAreLogged) {
  Game game;
  Engine& engine = game.GetEngine();
  auto* seasons = engine.Service<Assets>().LoadNow<SeasonEventsModule>("SeasonEvents");
  ASSERT_TRUE(seasons && seasons->CurrentEvent());
  // Held, so the season stays readable after it ends.
  const std::shared_ptr<SeasonEvent> held = seasons->Controller()->SharedCurrentEvent();
  SeasonEvent& season = *held;
  const std::string number = std::to_string(season.SeasonNumber());
  ASSERT_GE(season.SeasonRewardTiers().size(), 3u);
  game.New();

  SeasonRewardTier& tier = *season.SeasonRewardTiers()[2];
  tier.OnClaimFreeReward.Raise(tier, tier.FreeReward());
  tier.OnClaimPremiumReward.Raise(tier, tier.PremiumReward());
  std::string common = game.Common();
  const std::string reward = "app event season_event_reward season_event:long=" + number +
                             " tier:long=" + std::to_string(tier.Id()) + " premium:long=";
  EXPECT_EQ(game.New(), (std::vector<std::string>{reward + "0" + common, reward + "1" + common}));

  // Each skip reports its own price, taken before the level rose, though the balance is far above it.
  SkipTier& skip = season.GetSkipTier();
  ASSERT_TRUE(skip.PurchaseCurrency());
  skip.PurchaseCurrency()->Add(10000);
  skip.PurchaseCurrency()->Sync();
  ASSERT_TRUE(skip.CanSkipTier());
  for (int i = 0; i < 2 && skip.CanSkipTier(); ++i) {
    const double price = skip.CurrentCost();
    ASSERT_TRUE(skip.Purchase());
    const auto lines = game.New();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(
        lines[0].starts_with("app event spend_virtual_currency virtual_currency_name:text=\"HardCurrency\" "
                             "value:double=" +
                             fmt::format("{}", price) + " item_name:text=\"SkipTier\" is_tutorial:long="))
        << lines[0];
  }

  // An ended season's tiers are not heard any more.
  seasons->Controller()->EndCurrentEvent();
  game.New();
  tier.OnClaimFreeReward.Raise(tier, tier.FreeReward());
  for (const auto& line : game.New()) EXPECT_EQ(line.find("season_event"), std::string::npos) << line;
}

// The first ten minutes through real taps: the log holds, in this order, the version first reported, day 1, the
// whole first-time flow with the tutorial's begin and end, the screens, the new item levels of every line, the ad
// offered, watched and counted, and the touches on the managers' packs; each with its parameters.
TEST(AnalyticsTest, TheFirstTenMinutesLogTheirEventsInOrder) {
  Game game(FreshGame::Start::AtTerms);
  std::ifstream in(std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests/play/first-ten-minutes.play");
  ASSERT_TRUE(in);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#' || line.starts_with("screenshot")) continue;
    ASSERT_TRUE(game.runner->Line(line)) << number << ": " << game.runner->Error();
  }
  const std::string common0 = " is_tutorial:long=0 game_second:long=0 hard_currency:long=0 level:long=1";
  std::vector<std::string> expected = {
      std::string("app user_property client_version_first=\"") + BRASSWICK_VERSION + "\"",
      "app event days_played_1",
      "app event tutorial_begin",
      "app event ftue_landmark step_number:long=1" + common0,
      "app event ftue_landmark step_number:long=2" + common0,
      "app event screen_view screen_name:text=\"AcceptTermsOfUse\" screen_class:text=null",
      "app event ftue_landmark step_number:long=3 is_tutorial:long=1 ",
      "app event screen_view screen_name:text=\"Gameplay\" screen_class:text=null"};
  for (int step = 4; step <= 10; ++step)
    expected.push_back("app event ftue_landmark step_number:long=" + std::to_string(step) + " ");
  for (const char* more : {
           "app event mergeable_item_level merge_id:text=\"Restaurant1Vehicles\" item_level:long=2 is_tutorial:long=1",
           "app event ftue_landmark step_number:long=11 ",
           "app event mergeable_item_level merge_id:text=\"Restaurant1Meals\" item_level:long=2 ",
           "app event ftue_landmark step_number:long=12 ",
           "app event mergeable_item_level merge_id:text=\"Restaurant1Staff\" item_level:long=2 ",
           "app event ad_offer ad_type:text=\"rewarded_video\" ad_name:text=\"mergeLevelUp\" is_tutorial:long=1",
           "app event ftue_landmark step_number:long=13 ",
           "app event ftue_landmark step_number:long=14 ",
           "app event ftue_landmark step_number:long=15 ",
           "app event ad_offer ad_type:text=\"rewarded_video\" ad_name:text=\"temporaryBoost\" ",
           "social event AdClick sum=1 ad_type:text=\"REWARDED\"",
           "app event ad_view ad_type:text=\"REWARDED\" ad_name:text=\"temporaryBoost\" ad_state:text=\"1\" ",
           "app event ads_completed_1",
           "social event AdImpression sum=1 ad_type:text=\"rewarded_video\"",
           "app event ui_interact interaction_id:text=\"Managers_ManagersPack_Restaurant1MealsTutorialContentPack\" ",
           "app event ftue_landmark step_number:long=16 ",
           "app event ftue_landmark step_number:long=17 ",
           "app event ftue_landmark step_number:long=18 ",
           "app event tutorial_complete",
           "social event tutorial_completion sum=none",
           "app event mergeable_item_level merge_id:text=\"Restaurant1Meals\" item_level:long=3 is_tutorial:long=0 ",
       })
    expected.push_back(more);
  // Each expected line, by its start, in order; other lines may come between.
  const auto log = game.Log();
  size_t at = 0;
  for (const auto& want : expected) {
    while (at < log.size() && !log[at].starts_with(want)) ++at;
    ASSERT_LT(at, log.size()) << "missing, or out of order: " << want;
    ++at;
  }
  // Every event with common parameters ends with all four, in their order.
  for (const auto& line : log) {
    const size_t tutorial = line.find(" is_tutorial:long=");
    if (tutorial == std::string::npos) continue;
    const size_t second = line.find(" game_second:long=", tutorial), gems = line.find(" hard_currency:long=", second),
                 level = line.find(" level:long=", gems);
    EXPECT_TRUE(second != std::string::npos && gems != std::string::npos && level != std::string::npos) << line;
  }
}

// Each offer the player touches on the welcome-back popup is an interaction named after its deal, with the common
// parameters; the popup's video is an ad offer.
TEST(AnalyticsTest, TheWelcomeBackOffersTouchedAreInteractionsNamedByTheirDeal) {
  Game game(FreshGame::Start::AtTerms);
  for (const char* line : {"wait-for TermsOfUse/AcceptButton",
                           "wait 0.5",
                           "tap TermsOfUse/AcceptButton",
                           "wait 1",
                           "tap MealsBoard/Locked/UnlockButton",
                           "wait 1",
                           "tap MealsBoard/Unlocked/BuyButton",
                           "wait-for StaffBoard/Locked/UnlockButton",
                           "wait 1",
                           "tap StaffBoard/Locked/UnlockButton",
                           "wait 1",
                           "tap StaffBoard/Unlocked/BuyButton",
                           "wait-for VehiclesBoard/Locked/UnlockButton",
                           "wait 1",
                           "tap VehiclesBoard/Locked/UnlockButton",
                           "wait 1",
                           "tap VehiclesBoard/Unlocked/BuyButton",
                           "wait 20",
                           "restart 28800",
                           "wait-for WelcomeBack/CollectButton",
                           "wait 2"})
    game.Line(line);
  auto welcome = game.New();
  EXPECT_NE(std::find_if(welcome.begin(), welcome.end(),
                         [](const std::string& l) {
                           return l.starts_with(
                               "app event ad_offer ad_type:text=\"rewarded_video\" ad_name:text=\"offlineReward_x");
                         }),
            welcome.end());
  // The touch sends one line, with the common parameters of its own frame; the deal popup it opens goes again.
  auto touch = [&](const std::string& button, const std::string& deal, const std::string& screen) {
    game.Line("tap " + button);
    EXPECT_EQ(game.New(), std::vector<std::string>{"app event ui_interact interaction_id:text=\"OfflineReward_Deal_" +
                                                   deal + "\"" + game.Common()});
    game.Line("wait-for " + screen);
    game.Line("key back");
    game.Line("wait 1");
    game.New();
  };
  touch("WelcomeBack/Window/Offers/OfflineTimeOffer/Button", "OfflineTime1", "OfflineTime1DealScreen/Window/Buy");
  touch("WelcomeBack/Window/Offers/IncomeOffer/Button", "IncomeDeal", "IncomeDealDealScreen/Window/Buy");
}

// The first change of the connection after Setup ends it, whatever it is: Connecting reports false, once.
TEST(AnalyticsTest, TheAppProvidersSetUpEndsWithTheConnectionsFirstChange) {
  ManualClock clock;
  Engine engine(clock);
  AppServicesConnection connection;
  AppAnalyticsProvider provider;
  provider.SetConnection(&connection);
  Owner listener;
  std::vector<bool> results;
  provider.OnSetup.Subscribe(listener, [&](bool ok) { results.push_back(ok); });
  provider.Setup(engine);
  EXPECT_FALSE(provider.IsSetup());
  connection.OnConnectStateChange.Raise(EConnectState::Connecting);
  connection.OnConnectStateChange.Raise(EConnectState::Connected);
  EXPECT_EQ(results, std::vector<bool>{false});
}

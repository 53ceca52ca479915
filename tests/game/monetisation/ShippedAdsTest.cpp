// The shipped restaurant's rewarded ads and reward popup: the test provider's card, the game state's count of
// watched ads across scene changes and restarts, and a reward claimed through taps reaching the coin counter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/scenes/ScenesManager.h"
#include "game/framework/ShippedGame.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/reward/RewardView.h"
#include "presentation/screens/ViewManager.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/EconomyModule.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Game : FreshGame {
  // Asks for a rewarded ad as a feature does; each end of the request is added to ends.
  bool RequestAd(std::vector<bool>& ends) {
    auto* ads = Find<AdView>("Presentation/AdView");
    if (!ads) return false;
    ads->ShowRewardedAd(
        "test", [&ends](bool rewarded) { ends.push_back(rewarded); }, false);
    return true;
  }
  int WatchedAds() { return GetEngine().Service<GameStateCounters>().totalRewardedAdsCompleted; }
  std::string TextShown(const std::string& path) {
    out.str("");
    Line("dump");
    auto dump = nlohmann::json::parse(out.str());
    for (auto& o : dump["objects"])
      if (o["path"].get<std::string>().ends_with(path)) return o.value("text", "");
    return "(not shown)";
  }
  CurrencyController* Coins() {
    ModulesManager* modules = GetEngine().Service<ScenesManager>().CurrentModulesManager();
    auto* economy = modules ? modules->GetModule<EconomyModule>() : nullptr;
    if (!economy || !economy->Settings()) return nullptr;
    for (auto& currency : economy->Settings()->Currencies())
      if (currency && currency->Key() == "Restaurant1SoftCurrency") return currency.Get();
    return nullptr;
  }
};

}  // namespace

TEST(ShippedAdsTest, TheTestCardCountsDownAndTheWatchedAdIsCountedOnceAcrossTravelAndRestart) {
  Game game;
  std::vector<bool> ends;
  ASSERT_TRUE(game.RequestAd(ends));
  game.Line("wait 1.2");
  ASSERT_TRUE(game.Shown("TestRewardedAdCard/Card/Timer"));
  const std::string early = game.TextShown("TestRewardedAdCard/Card/Timer");
  game.Line("wait 1");
  EXPECT_NE(game.TextShown("TestRewardedAdCard/Card/Timer"), early);  // it counts
  game.Line("wait 3");
  EXPECT_EQ(game.TextShown("TestRewardedAdCard/Card/Timer"), "Completed!");
  EXPECT_TRUE(ends.empty());  // the player closes a finished ad
  game.Line("tap TestRewardedAdCard/Card/Window/Close");
  game.Line("wait 1");
  EXPECT_FALSE(game.Shown("TestRewardedAdCard/Card"));
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(game.WatchedAds(), 1);
  // Travelling sets the game state up again: the count made since the last save stays.
  game.Line("give Restaurant1SoftCurrency 1e9");
  game.Line("tap NextRestaurantButton");
  game.Line("wait 3");
  game.Line("wait-for NextRestaurantButton");
  EXPECT_EQ(game.GetEngine().ActiveScene().Name(), "Restaurant2");
  EXPECT_EQ(game.WatchedAds(), 1);
  game.Line("restart 60");
  game.Line("wait-for NextRestaurantButton");
  EXPECT_EQ(game.WatchedAds(), 1);
  EXPECT_EQ(game.GetEngine().Service<GameStateCounters>().timesOpenedTheGame, 2);
}

TEST(ShippedAdsTest, AClosedCardGrantsNothingAndCountsNothing) {
  Game game;
  std::vector<bool> ends;
  ASSERT_TRUE(game.RequestAd(ends));
  game.Line("wait-for TestRewardedAdCard/Card/Window/Close");
  game.Line("tap TestRewardedAdCard/Card/Window/Close");
  game.Line("wait 1");
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(game.WatchedAds(), 0);
}

// The back key over the test card closes it as its close button does, and before the card it gives the wait
// up: either way the request ends and leaves no screen behind.
TEST(ShippedAdsTest, TheBackKeyEndsARequestAtEveryStage) {
  struct Case {
    double before;
    bool rewarded;
  };
  for (const Case& c : {Case{0.2, false}, Case{2, false}, Case{6, true}}) {
    Game game;
    std::vector<bool> ends;
    ASSERT_TRUE(game.RequestAd(ends));
    game.Line("wait " + std::to_string(c.before));
    EXPECT_EQ(game.Shown("TestRewardedAdCard/Card"), c.before > 1) << c.before;
    game.Line("key back");
    game.Line("wait 2");
    EXPECT_EQ(ends, std::vector<bool>{c.rewarded}) << c.before;
    EXPECT_FALSE(game.Shown("TestRewardedAdCard/Card")) << c.before;
    EXPECT_FALSE(game.Shown("RequestAdScreen/Requesting")) << c.before;
    EXPECT_TRUE(game.GetEngine().Service<ViewManager>().CurrentScreens().empty()) << c.before;
    EXPECT_EQ(game.WatchedAds(), c.rewarded ? 1 : 0);
  }
}

TEST(ShippedAdsTest, AClaimedRewardFliesToTheCounterWhichThenAgreesWithTheBalance) {
  Game game;
  game.Line("wait 0.5");
  CurrencyController* coins = game.Coins();
  ASSERT_NE(coins, nullptr);
  auto* view = game.Find<RewardView>("Presentation/Reward");
  ASSERT_NE(view, nullptr);
  // The granting feature takes the reward before the popup presents it.
  CurrencyReward reward(coins, 30);
  std::shared_ptr<IRewardController> controller(reward.GetController());
  controller->Take();
  ASSERT_TRUE(view->Show(controller, false));
  game.Line("wait 1.5");
  EXPECT_EQ(game.TextShown("RewardScreen/Amount/Label"), "x30");
  game.Line("wait 0.5");
  game.Line("tap RewardScreen/Claim");
  game.Line("wait 4");
  EXPECT_FALSE(game.Shown("RewardScreen/Amount"));
  EXPECT_EQ(coins->Value(), 50);
  EXPECT_EQ(game.TextShown("TopBar/Coins"), "50");
}

// The shipped boost, gifts and bridge of each restaurant: an ad's reward doubles income for half an hour up to
// four hours, the boost survives a restart, a gift of three items comes within five minutes on an open line once
// the merge tutorial is over (never during it), and the bridge is bought with the restaurant's own coins.
#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "framework/frameloop/UpdateManager.h"
#include "framework/modules/TutorialModule.h"
#include "framework/pause/PauseManager.h"
#include "game/primitives/EconomyFixture.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostModule.h"
#include "production/bridge/BridgeController.h"
#include "production/bridge/BridgeModule.h"
#include "production/gifts/MergeableGeneratorGiftsModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// One session of a restaurant over the save folder at root. Constructing it loads the shipped
// modules, and destroying it clears them and waits for their saves, so a second run on the same
// folder plays the part of a restart.
struct RestaurantRun : FrameworkWorld {
  Assets& assets = engine->AddService<Assets>(*engine);
  ModulesManager list;
  std::string prefix;
  // In the order they were added to the list, which the destructor follows backwards.
  std::vector<Module*> modules;

  RestaurantRun(const std::filesystem::path& root, int restaurant)
      : FrameworkWorld(root), prefix("Restaurant" + std::to_string(restaurant)) {
    // A static call ties the clock to this run's engine, so the destructor has to unbind it before
    // the base class lets the engine go.
    TimerClock::Bind(engine.get());
    assets.AddRoot(BRASSWICK_CONTENT_DIR);
    PauseManager::Instance(*engine);
    UpdateManager::Instance(*engine);
    for (std::string name :
         {std::string("Economy"), prefix + "Generators", prefix + "TemporaryBoost", prefix + "TemporaryBoostVideos",
          prefix + "Bridge", prefix + "ProductionLineTutorial", prefix + "MergeTutorial", prefix + "Gifts"})
      if (auto* module = assets.LoadNow<Module>(name)) {
        // A name that yields no module is passed over here without a word, which is why the first
        // test checks that all eight arrived.
        modules.push_back(module);
        list.AddModule(*module);
      }
    list.Load(*engine);
    // Loading is spread over frames. The wait gives up after 30 of them and reports nothing, so a
    // test that depends on it checks IsLoaded().
    for (int i = 0; i < 30 && !list.IsLoaded(); ++i) Frames(1);
  }
  // Modules are cleared last to first, so each goes before the ones added ahead of it. Waiting for
  // the saves comes after that: a following run on the same folder reads what they wrote.
  ~RestaurantRun() {
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) (*it)->Clear();
    saves.WaitAll();
    TimerClock::Bind(nullptr);
  }
  // Puts the restaurant's prefix before the suffix, so "Bridge" finds Restaurant2Bridge in the
  // second restaurant. The module must be in the list, as the result is dereferenced at once.
  // Economy has no prefix and cannot be reached this way.
  template <class T>
  T& Get(const std::string& suffix) {
    return *list.GetModule<T>(prefix + suffix);
  }
  TemporaryBoostController& Boost() { return *Get<TemporaryBoostModule>("TemporaryBoost").Controller(); }
  double Multiplier() { return Get<MergeableGeneratorsModule>("Generators").Controller()->IncomeMultiplier(); }
  // Takes the reward straight from the controller, without going through the ad flow.
  void WatchBoostAd() { Get<TimerActionRewardedModule>("TemporaryBoostVideos").Controller()->TakeReward(true); }
};

// Holds no state: the runs live inside the test bodies, where a loop can build one for each
// restaurant and end it before the next begins.
struct ShippedBoostAndGiftsTest : testing::Test {};

}  // namespace

TEST_F(ShippedBoostAndGiftsTest, EachRestaurantsAdsDoubleIncomeForHalfAnHourUpToFourHours) {
  for (int restaurant = 1; restaurant <= 3; ++restaurant) {
    // Declared outside the inner block so that it outlives the first run and hands its saves to
    // the second; a new folder for each restaurant keeps their progress apart.
    TempFolder data;
    {
      RestaurantRun run(data.Path(), restaurant);
      ASSERT_EQ(run.modules.size(), 8u) << restaurant;
      ASSERT_TRUE(run.list.IsLoaded()) << restaurant;
      const int left = run.Get<TimerActionRewardedModule>("TemporaryBoostVideos").Controller()->ActionsLeft();
      run.WatchBoostAd();
      EXPECT_NEAR(run.Boost().RemainingTime(), 1800, 0.1) << restaurant;
      EXPECT_DOUBLE_EQ(run.Multiplier(), 2) << restaurant;
      for (int ad = 0; ad < 10; ++ad) run.WatchBoostAd();
      // Eleven ads of 1800 seconds would come to 19800, but the total stops at 14400, which eight
      // of them already fill. The multiplier stays at 2 as well: further ads add time, not power.
      EXPECT_NEAR(run.Boost().RemainingTime(), 14400, 0.1) << restaurant;
      EXPECT_DOUBLE_EQ(run.Multiplier(), 2) << restaurant;
      // Boost ads are free takes: the allowance stays.
      EXPECT_EQ(run.Get<TimerActionRewardedModule>("TemporaryBoostVideos").Controller()->ActionsLeft(), left);
    }
    // The first run has been destroyed by now, so its saves are complete and this one starts from
    // them.
    RestaurantRun again(data.Path(), restaurant);
    EXPECT_NEAR(again.Boost().RemainingTime(), 14400, 1) << restaurant;
    EXPECT_DOUBLE_EQ(again.Multiplier(), 2) << restaurant;
  }
}

TEST_F(ShippedBoostAndGiftsTest, EachRestaurantOffersThreeItemsOnAnOpenLineWithinFiveMinutes) {
  for (int restaurant = 1; restaurant <= 3; ++restaurant) {
    TempFolder data;
    RestaurantRun run(data.Path(), restaurant);
    auto& gifts = *run.Get<MergeableGeneratorGiftsModule>("Gifts").GiftsController();
    // Stays null until a gift becomes active, so it serves both as the flag and as the line that
    // was chosen.
    MergeableGeneratorController* line = nullptr;
    gifts.OnGiftActive.Subscribe([&](MergeableGeneratorItemsGift& gift, MergeableGeneratorController& l) {
      EXPECT_EQ(gift.ItemAmount(), 3);
      EXPECT_FLOAT_EQ(gift.ActiveTime(), 30);
      EXPECT_EQ(gift.ViewKey(), "MergeGift");
      line = &l;
    });
    // A new restaurant starts with every line locked: no gift comes until one opens.
    run.RunFor(400, 0.5);
    // 400 seconds is well past the 300 within which a gift is due, so silence means that gifts are
    // held back and not just late.
    ASSERT_FALSE(line) << restaurant;
    auto& production = *run.Get<MergeableGeneratorsModule>("Generators").Controller();
    // The gift has to land on this line, which is checked at the end.
    production.Generators().at(1)->Unlock();
    // Nor while the merge tutorial runs: a gift's merge would take its steps out of order.
    auto& merges = run.Get<TutorialModule>("MergeTutorial");
    run.Get<TutorialModule>("ProductionLineTutorial").Complete();
    run.Frames(2);
    // Makes sure the tutorial really is under way; otherwise the quiet 400 seconds that follow
    // would prove nothing about it.
    ASSERT_TRUE(merges.IsInitialized() && !merges.IsCompleted()) << restaurant;
    run.RunFor(400, 0.5);
    ASSERT_FALSE(line) << restaurant;
    merges.Complete();
    double waited = 0;
    // Half-second steps measure the wait from the end of the tutorial, and the 400 limit ends the
    // loop if no gift comes.
    for (; !line && waited < 400; waited += 0.5) run.Frames(1, 0.5);
    ASSERT_TRUE(line) << restaurant;
    // The extra half second is one step of the loop, for a gift that falls due at 300 and is seen
    // a step later.
    EXPECT_LE(waited, 300.5) << restaurant;
    EXPECT_EQ(line, production.Generators().at(1)) << restaurant;
    EXPECT_TRUE(line->Unlocked()) << restaurant;
  }
}

TEST_F(ShippedBoostAndGiftsTest, EachRestaurantsBridgeIsBoughtOnceWithItsOwnCoins) {
  for (int restaurant = 1; restaurant <= 3; ++restaurant) {
    TempFolder data;
    {
      RestaurantRun run(data.Path(), restaurant);
      auto& bridge = run.Get<BridgeModule>("Bridge");
      ASSERT_TRUE(bridge.IsInitialized()) << restaurant;
      CurrencyPrice* price = bridge.Settings()->Price();
      ASSERT_TRUE(price && price->Currency()) << restaurant;
      // The price must be in the restaurant's own currency, such as Restaurant1SoftCurrency, and
      // not in one shared between them.
      EXPECT_EQ(price->Currency()->Model()->Key(), run.prefix + "SoftCurrency") << restaurant;
      EXPECT_GT(price->Ammount(), 0) << restaurant;
      EXPECT_FALSE(bridge.Controller()->Unlocked()) << restaurant;
      // Adding the full price makes the purchase affordable whatever the starting balance was.
      price->Currency()->Add(price->Ammount());
      // The balance is synced before each of the two readings, here and after the purchase, so
      // that they compare like with like.
      price->Currency()->SyncSilent();
      const double before = price->Currency()->Value();
      bridge.Controller()->Purchase();
      EXPECT_TRUE(bridge.Controller()->Unlocked()) << restaurant;
      price->Currency()->SyncSilent();
      EXPECT_DOUBLE_EQ(price->Currency()->Value(), before - price->Ammount()) << restaurant;
    }
    RestaurantRun again(data.Path(), restaurant);
    // Nothing is bought in this run, so the bridge can be open only because the first run saved
    // it.
    EXPECT_TRUE(again.Get<BridgeModule>("Bridge").Controller()->Unlocked()) << restaurant;
  }
}

TEST_F(ShippedBoostAndGiftsTest, TheBoostAndGiftTermsExistInBothLanguages) {
  EngineWorld world;
  auto& terms = world.engine->AddService<Localization>();
  terms.LoadFolder(BRASSWICK_CONTENT_DIR);
  for (const char* language : {"English", "Spanish"}) {
    // Stops the test if the language cannot be set, since the lookups below would then say nothing
    // about it.
    ASSERT_TRUE(terms.SetLanguage(language));
    for (const char* term :
         {"TemporaryBoost_Inactive", "TemporaryBoost_TimeLeft", "TemporaryBoost_Title", "TemporaryBoost_Info",
          "TemporaryBoost_Watch", "TemporaryBoost_Success", "TemporaryBoost_TapToContinue", "MergeGift_Title",
          "MergeGift_Info", "MergeGift_RemainingTime", "MergeGift_Watch", "TemporaryBoost_Button",
          "TemporaryBoost_SuccessInfo", "Bridge_Buy"})
      EXPECT_TRUE(terms.Find(term).has_value()) << language << " " << term;
  }
}

// Deals: their phases and timers, purchases through a store price and a currency price, the self-opening count
// of a session, the save across a restart and the condition that counts a deal's purchases.
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/Localization.h"
#include "framework/pause/PauseManager.h"
#include "game/monetisation/store/StoreFixture.h"
#include "game/primitives/TestBlocks.h"
#include "monetisation/deals/DealPurchasedCondition.h"
#include "monetisation/deals/DealView.h"
#include "monetisation/deals/DealsModule.h"
#include "primitives/equations/Equations.h"
#include "primitives/prices/CurrencyPrice.h"

using namespace bw;
using namespace bw::test;
using State = DealController::EDealState;

namespace {

// Puts deals into the settings of a deals module, loads that module beside the economy and the
// purchases, and checks the tally, the deal controllers and the saved counts. Deals have to be
// added and adjusted before the load; afterwards a test reaches a controller through its deal
// model. Purchases and timers move on only as frames are run, so the result of a store payment is
// read after running past the store's answer. Restarting clears and reloads the deals module
// alone, over the same models and saved data.
std::unique_ptr<CountdownTimer> Seconds(int seconds) {
  auto timer = std::make_unique<CountdownTimer>();
  timer->_countdownDuration = seconds;
  timer->_onceTimer = true;
  return timer;
}

struct DealsTest : StoreFixture {
  DealsModule dealsModule;
  DealsSettings dealsSettings;
  std::vector<std::unique_ptr<Deal>> deals;
  InAppPurchaseProduct& pack = Product("StarterPack");

  DealsTest() {
    dealsModule.SetKey("Deals");
    dealsModule.SetSettings(&dealsSettings);
    UseJsonSaves(dealsSettings);
    PauseManager::Instance(*engine);
    // The tally is a global that outlives a fixture, so without this reset the grants of an
    // earlier test would add to this one's.
    gTally = 0;
  }
  // The controllers work on the models in `deals`, which are destroyed before the module because
  // they are declared after it. Clearing here lets go of them while they still exist.
  ~DealsTest() override { dealsModule.Clear(); }

  // Sold at the pack's store price; grants 10 to the tally.
  Deal& AddDeal(const std::string& key) {
    // Each deal has its own allocation, so its address holds while the vector grows. The settings,
    // the conditions and the tests' references all keep that address.
    auto& d = *deals.emplace_back(std::make_unique<Deal>());
    d.SetKey(key);
    d._reward = Tally(10);
    d._regularPrice = std::make_unique<InAppPurchasePrice>(&purchases, &pack);
    dealsSettings.AddDeal(&d);
    return d;
  }
  // The deals load after the two modules their prices draw on. Connecting runs 0.6 seconds of
  // frames, so timers that began at the load are already that old when a test goes on.
  void StartDeals() {
    manager.AddModule(economy);
    manager.AddModule(purchases);
    manager.AddModule(dealsModule);
    Load(manager);
    Connect();
  }
  // Loads the deals with each self-opening taken as it comes, counted by opened.
  void LoadOpeningEach(std::function<void()> opened) {
    manager.AddModule(economy);
    manager.AddModule(purchases);
    manager.AddModule(dealsModule);
    // The deals controller belongs to the loaded module, so its event is subscribed to from the
    // setup event. The callback is captured by value because it runs in later frames, after this
    // method has returned.
    dealsModule.OnSetup.Subscribe([this, opened] {
      Deals().OnDealAutoImpress.Subscribe([opened](DealController& d) {
        opened();
        d.AutoImpress();
      });
    });
    Load(manager);
  }
  void Restart() {
    // Clearing comes first so that the reload has to rebuild the state from what was saved. The
    // modules stay registered with the manager, and controllers must be looked up again
    // afterwards.
    dealsModule.Clear();
    Settle();
    Load(manager);
  }
  DealsController& Deals() { return *dealsModule.Controller(); }
  // Dereferences the lookup unchecked, so it suits only deals that have a controller. For a locked
  // deal the lookup gives null; tests of that case call it directly.
  DealController& Of(Deal& d) { return *Deals().GetDealControllerByModel(&d); }
};

TEST_F(DealsTest, CancelledAttemptsLeaveNoHandlerBehindSoOnePaymentGrantsOnce) {
  Deal& deal = AddDeal("Starter");
  // Under the default limit the first purchase would end the deal's phase, and the later purchase
  // could not show that the price still sells.
  deal._purchasesLimited = false;
  StartDeals();
  int purchased = 0;
  Of(deal).OnPurchase.Subscribe([&](DealController&, std::shared_ptr<IRewardController>) { ++purchased; });
  sandbox->SetAutoAnswer(SandboxStore::Answer::Cancel);
  Of(deal).Purchase();
  Run(1.2);
  Of(deal).Purchase();
  Run(1.2);
  sandbox->SetAutoAnswer(SandboxStore::Answer::Pay);
  Of(deal).Purchase();
  Run(1.2);
  // Only the third attempt is paid. Had each cancelled attempt left its handler on the price, this
  // one payment would grant 30 and announce three purchases.
  EXPECT_EQ(gTally, 10);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(Of(deal).TimesPurchased(), 1);
  Of(deal).Purchase();  // the price still sells: it was not disposed by the first redeem
  Run(1.2);
  EXPECT_EQ(gTally, 20);
}

TEST_F(DealsTest, ACurrencyPriceKeepsItsAmountAfterTheFirstPurchase) {
  Deal& deal = AddDeal("GemDeal");
  deal._purchasesLimited = false;
  // Replaces the store price before the load, so these purchases are paid from the economy and
  // need no answer from the store.
  deal._regularPrice = std::make_unique<CurrencyPrice>(&gems, 50, 0);
  StartDeals();
  gems.Add(120);
  Frames(1);
  Of(deal).Purchase();
  Frames(1);
  Of(deal).Purchase();
  Frames(1);
  // 120 gems less two payments of 50 leave 20. A price that lost its amount after the first
  // purchase would leave 70 and let the third one through.
  EXPECT_EQ(gems.Value(), 20);
  Of(deal).Purchase();  // 20 gems do not pay 50
  EXPECT_EQ(gTally, 20);
}

TEST_F(DealsTest, ReachingTheLimitEndsThePhaseOnceAndALateRedeemGrantsWithoutEndingItAgain) {
  Deal& deal = AddDeal("Timed");
  deal._hasActiveTimer = true;
  deal._activeTimer = Seconds(60);
  deal._hasCooldownTimer = true;
  deal._cooldownTimer = Seconds(300);
  StartDeals();
  int inactive = 0;
  Of(deal).OnInactive.Subscribe([&](DealController&) { ++inactive; });
  Of(deal).Purchase();
  Run(1.2);
  // One purchase reaches the default limit, so the phase ends early and the cooldown begins long
  // before the 60 seconds are up.
  EXPECT_EQ(Of(deal).State(), State::Cooldown);
  EXPECT_FALSE(deal.ActiveTimer()->IsRunning());
  Run(70);  // past the active timer's old end: nothing restarts the cooldown
  EXPECT_EQ(inactive, 1);
  // 1.2 and 70 seconds have run since the purchase, leaving about 228.8 of the 300. The tolerance
  // covers the time the store took to answer, since the cooldown starts only at the payment.
  EXPECT_NEAR(Of(deal).CurrentTimerEndTime() - engine->GetTime().realtimeSinceStartup, 300 - 71.2, 2);
  Of(deal).RedeemDeal();  // a payment that arrives after the phase
  EXPECT_EQ(gTally, 20);
  EXPECT_EQ(inactive, 1);
  // Brings the total to 306.2 seconds, just past the cooldown. Had the late redeem restarted it,
  // the deal would still be cooling down here.
  Run(235);
  EXPECT_EQ(Of(deal).State(), State::Active);
}

// The countdown reads as the shop's durations do, with the same units in every language.
TEST_F(DealsTest, TheCountdownShowsTheGamesOneDurationFormat) {
  // The two largest units are shown and the rest is cut: 99000 seconds are 1d 3h 30m, 10410 are 2h
  // 53m 30s, and 7530 are 2h 5m 30s with the minutes padded to two digits. The cut remainder also
  // keeps the text steady while the connection uses up part of a second.
  const std::vector<std::pair<int, std::string>> cases = {{99000, "1d 3h"}, {10410, "2h 53m"}, {7530, "2h 05m"}};
  for (auto& [seconds, text] : cases) {
    Deal& deal = AddDeal("Timed" + std::to_string(seconds));
    deal._hasActiveTimer = true;
    deal._activeTimer = Seconds(seconds);
  }
  StartDeals();
  auto& terms = engine->AddService<Localization>();
  terms.LoadFolder(BRASSWICK_CONTENT_DIR);
  for (const char* language : {"English", "Spanish"}) {
    ASSERT_TRUE(terms.SetLanguage(language));
    // Relies on the deals having been added in the order of the cases, so that the same index
    // finds both.
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(DealScreen::TimeText(*engine, Of(*deals[i])), "<sprite name=Time> " + cases[i].second)
          << language << " " << cases[i].first;
  }
}

TEST_F(DealsTest, StateTimerAndPurchasesComeBackAfterARestartAndACooldownThatEndedMeanwhileIsActive) {
  Deal& timed = AddDeal("Timed");
  timed._hasActiveTimer = true;
  timed._activeTimer = Seconds(100);
  timed._hasCooldownTimer = true;
  timed._cooldownTimer = Seconds(50);
  timed._startsInCooldown = true;
  Deal& once = AddDeal("Once");
  StartDeals();
  Of(once).Purchase();
  Run(1.2);
  // Adds a view, so that the zero after the restart shows that views, unlike purchases, are not
  // carried over.
  Of(once).OnDealView();
  EXPECT_EQ(Of(once).State(), State::End);
  Restart();
  // Only about two of the 50 seconds have passed, so the restored timer must still be in its
  // cooldown.
  EXPECT_EQ(Of(timed).State(), State::Cooldown);
  EXPECT_EQ(Of(once).State(), State::End);
  EXPECT_EQ(Of(once).TimesPurchased(), 1);
  EXPECT_EQ(Of(once).TimesViewed(), 0);
  dealsModule.Clear();
  Away(60);  // the cooldown ends while the deals are not running
  Load(manager);
  EXPECT_EQ(Of(timed).State(), State::Active);
  // The cooldown ended roughly 12 seconds before this load, yet the active phase has its full 100
  // seconds: it starts at the load and is not backdated to the cooldown's end.
  EXPECT_NEAR(Of(timed).ActiveTimeLeft(), 100, 1);
}

TEST_F(DealsTest, SelfOpeningsComeAFrameAfterActivationAndTheSessionCountSurvivesARestaurantChange) {
  Deal& deal = AddDeal("Popup");
  deal._useAutoImpression = true;
  deal._sessionMaxAutoImpressions = 1;
  int impressions = 0;
  LoadOpeningEach([&] { ++impressions; });
  Run(0.2);
  EXPECT_EQ(impressions, 1);
  // The count is kept in the preferences under the deal's key, outside the module, which is how it
  // outlives the clearing in the restart.
  EXPECT_EQ(prefs->GetInt("PopupDealSessionAutoImpressions"), 1);
  Restart();  // a restaurant change within the session
  Run(0.2);
  // The reloaded deal is active again, but the stored count of 1 already meets the session's
  // maximum of 1.
  EXPECT_EQ(impressions, 1);
}

TEST_F(DealsTest, ANewSessionStartsTheSelfOpeningCountAgainOnceNotAtEveryRestaurantChange) {
  Deal& deal = AddDeal("Popup");
  deal._useAutoImpression = true;
  deal._sessionMaxAutoImpressions = 1;
  // The last session ended an hour ago, with its one self-opening used.
  prefs->SetString(PauseManager::kLastSessionTimestamp, fmt::format("{}", time.GetTimestamp() - 3600));
  // Equal to the maximum, so the deal can open itself only if the new session clears this count
  // first.
  prefs->SetInt("PopupDealSessionAutoImpressions", 1);
  int impressions = 0;
  LoadOpeningEach([&] { ++impressions; });
  Run(0.2);
  ASSERT_TRUE(PauseManager::Instance(*engine)->IsNewSession());
  EXPECT_EQ(impressions, 1);
  Restart();
  Run(0.2);
  // A reset at every load would clear the count again here and give a second opening.
  EXPECT_EQ(impressions, 1);
  // 1 means the old count was cleared before the new opening was added; counting on from the last
  // session would give 2.
  EXPECT_EQ(prefs->GetInt("PopupDealSessionAutoImpressions"), 1);
}

TEST_F(DealsTest, ALockedDealHasNoControllerAndAPurchaseConditionCountsOnlyItsDeal) {
  Deal& first = AddDeal("First");
  first._purchasesLimited = false;
  Deal& second = AddDeal("Second");
  // Asks for two purchases of the first deal. The deal is set through the concrete type before the
  // condition moves into the model.
  auto unlock = std::make_unique<DealPurchasedCondition>(&dealsModule, std::make_unique<SimpleValueEquation>(2));
  unlock->SetDeal(&first);
  second._unlockCondition = std::move(unlock);
  Deal& other = AddDeal("Other");
  other._purchasesLimited = false;
  StartDeals();
  EXPECT_EQ(Deals().GetDealControllerByModel(&second), nullptr);
  Of(first).Purchase();
  Run(1.2);
  Of(other).Purchase();
  Run(1.2);
  // Two purchases have been made in all, but only one of the first deal. A condition counting
  // every deal would have unlocked the second by now.
  EXPECT_EQ(Deals().GetDealControllerByModel(&second), nullptr);
  Of(first).Purchase();
  Run(1.2);
  ASSERT_NE(Deals().GetDealControllerByModel(&second), nullptr);
  EXPECT_EQ(Of(second).State(), State::Active);
  // Built after both purchases, so a progress of 2 shows that it reads what the deal has already
  // sold and doesn't count only from its own creation.
  DealPurchasedCondition again(&dealsModule, std::make_unique<SimpleValueEquation>(3));
  again.SetDeal(&first);
  auto controller = again.GetController();
  EXPECT_EQ(controller->Progress(), 2);
  controller->Reset();
  EXPECT_EQ(controller->Progress(), 0);
}

}  // namespace

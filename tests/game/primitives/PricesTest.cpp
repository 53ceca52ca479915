// Currency and multiple prices, the improve-price action, and the currency conditions, action and reward.
#include "EconomyFixture.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/equations/Equations.h"

using namespace bw;
using namespace bw::test;

namespace {
// Tests what is built on currencies: prices, the conditions that watch a balance, and the actions
// and rewards that change one. The constructor registers 100 coins and 0 gems and loads the
// economy, so tests start with committed balances. Payments and gains stay pending until a frame
// commits them, which is why most checks come after Frames(1). Subscribing makes a price follow
// its currency, and the listener owner must outlive the subscriptions made with it.
struct PricesTest : EconomyFixture {
  CurrencyController* coins = nullptr;
  CurrencyController* gems = nullptr;
  Owner listener;
  PricesTest() {
    coins = &AddCurrency("Restaurant1SoftCurrency", 100);
    gems = &AddCurrency("HardCurrency", 0);
    LoadEconomy();
  }
};
// A minimal target for the improve action: an asset that exposes one price of 100 with no
// discount.
struct Priceable : Asset, ICurrencyPriceable {
  CurrencyPrice price;
  explicit Priceable(CurrencyController* currency) : price(currency, 100, 0) {}
  CurrencyPrice& Price() override { return price; }
};
}  // namespace

TEST_F(PricesTest, DiscountsAndAffordabilityFollowCommits) {
  CurrencyPrice discounted(coins, 100, 0.25f);
  // A discount of 0.25 takes a quarter off 100.
  EXPECT_EQ(discounted.Ammount(), 75);
  discounted.ImprovePriceMultiplier(0.9f);
  // The improvement is added to the discount, and 0.25 + 0.9 passes 1. The price ends as free, not
  // negative.
  EXPECT_TRUE(discounted.IsFree());

  CurrencyPrice price(coins, 60, 0);
  std::vector<bool> reports;
  auto subscription = price.SubscribeCanPayChange(listener, [&](IPrice&, bool can) { reports.push_back(can); });
  EXPECT_TRUE(reports.empty());  // the first subscriber causes no event
  ASSERT_TRUE(price.CanPay());
  price.Pay();
  EXPECT_EQ(coins->FrameCurrencyValue(), 40);
  EXPECT_TRUE(price.CanPay());  // the same frame still sees the frame's start
  Frames(1);
  EXPECT_FALSE(price.CanPay());
  // The commit leaves 40 against a price of 60, which makes one report of the change to not
  // payable.
  EXPECT_EQ(reports, (std::vector<bool>{false}));

  int pays = 0;
  CurrencyPrice free(coins, 0, 0);
  free.OnPay.Subscribe([&](IPrice&) { ++pays; });
  // Paying nothing still raises OnPay, so code that waits for the payment goes on, and the balance
  // is left alone.
  free.Pay();
  EXPECT_EQ(pays, 1);
  EXPECT_EQ(coins->FrameCurrencyValue(), 40);
}

TEST_F(PricesTest, UnwatchedPriceDoesNotFollowItsCurrency) {
  CurrencyPrice price(coins, 150, 0);
  coins->Add(100);
  Frames(1);
  std::vector<bool> reports;
  auto subscription = price.SubscribeCanPayChange(listener, [&](IPrice&, bool can) { reports.push_back(can); });
  coins->Substract(100);
  Frames(1);
  // The rise to 200 went by without a listener. Going back to 100 is reported as a change only
  // because subscribing took a fresh reading, in which 150 was payable.
  EXPECT_EQ(reports, (std::vector<bool>{false}));
}

// A price that outlives its economy (a restaurant's, in the locations' content) follows the currency again once
// the next economy registers it: a stopped economy drops the currency's watchers.
TEST_F(PricesTest, AWatchedPriceFollowsItsCurrencyAcrossEconomies) {
  CurrencyPrice price(coins, 150, 0);
  std::vector<bool> reports;
  auto subscription = price.SubscribeCanPayChange(listener, [&](IPrice&, bool can) { reports.push_back(can); });
  // Dispose, Setup and Init repeat on one controller what happens when an economy stops and the
  // next one registers the currency.
  coins->Dispose();
  coins->Setup(economy);
  coins->Init();
  coins->Add(100);
  Frames(1);
  EXPECT_TRUE(price.CanPay());
  // The balance goes from 100 to 200 and passes 150. A single entry also shows that the price did
  // not attach itself twice.
  EXPECT_EQ(reports, (std::vector<bool>{true}));
  price.UnsubscribeCanPayChange(subscription);
  coins->Dispose();
  coins->Setup(economy);
  coins->Init();
  coins->Substract(150);
  // The balance falls to 50, which would report false if the price were still attached.
  Frames(1);
  EXPECT_EQ(reports, (std::vector<bool>{true}));  // no listener: no more watching
}

TEST_F(PricesTest, DisposedPriceStillCostsAndListenerCountNeverGoesNegative) {
  CurrencyPrice price(coins, 60, 0);
  auto first = price.SubscribeCanPayChange(listener, [](IPrice&, bool) {});
  price.Pay();
  price.Dispose();
  EXPECT_EQ(price.Ammount(), 60);                      // a deal reuses its price: the next purchase costs again
  EXPECT_FALSE(price.UnsubscribeCanPayChange(first));  // already dropped by Dispose
  EXPECT_FALSE(price.UnsubscribeCanPayChange(first));
  // Commits the payment made before Dispose, leaving 40 coins against a price of 60.
  Frames(1);
  std::vector<bool> reports;
  auto second = price.SubscribeCanPayChange(listener, [&](IPrice&, bool can) { reports.push_back(can); });
  EXPECT_FALSE(price.CanPay());
  coins->Add(100);
  Frames(1);
  // 40 + 100 covers the price. The new subscription works although the extra unsubscribe calls
  // came before it, so those did not upset the listener count.
  EXPECT_EQ(reports, (std::vector<bool>{true}));  // still following its currency
  EXPECT_TRUE(price.UnsubscribeCanPayChange(second));
}

TEST_F(PricesTest, MultiplePriceJoinsItsPartsAndLetsGoOnDispose) {
  std::vector<std::unique_ptr<IPrice>> parts;
  parts.push_back(std::make_unique<CurrencyPrice>(coins, 50, 0));
  parts.push_back(std::make_unique<CurrencyPrice>(gems, 5, 0));
  MultiplePrice price(std::move(parts));
  // The parts are joined with a space in the order given.
  EXPECT_EQ(price.PriceString(), "50 5");
  // Every part has to be payable: the coins suffice, but there are no gems yet.
  EXPECT_FALSE(price.CanPay());
  std::vector<bool> reports;
  auto subscription = price.SubscribeCanPayChange(listener, [&](IPrice&, bool can) { reports.push_back(can); });
  gems->Add(5);
  Frames(1);
  EXPECT_EQ(reports, (std::vector<bool>{true}));

  auto state = price.GetState();
  // Paying with the captured state charges each part in its own currency, 50 coins and 5 gems.
  price.Pay(*state);
  Frames(1);
  EXPECT_EQ(coins->Value(), 50);
  EXPECT_EQ(gems->Value(), 0);
  // A multiple price accepts only its own kind of state, and the cast to it throws for that of a
  // single currency.
  EXPECT_THROW(price.Pay(CurrencyPriceState(1)), std::bad_cast);

  price.Dispose();
  reports.clear();
  gems->Add(5);
  Frames(1);
  // The gems are back at 5 and both parts are payable again, but a disposed price no longer
  // reports it.
  EXPECT_TRUE(reports.empty());
  // The parts are not disposed, but nobody keeps them following their currencies any more.
  auto* part = static_cast<CurrencyPrice*>(price.Prices()[1].get());
  std::vector<bool> partReports;
  auto partSubscription = part->SubscribeCanPayChange(listener, [&](IPrice&, bool can) { partReports.push_back(can); });
  EXPECT_TRUE(partReports.empty());

  MultiplePrice empty;
  int pays = 0;
  empty.OnPay.Subscribe([&](IPrice&) { ++pays; });
  EXPECT_EQ(empty.PriceString(), "");
  // With no parts nothing stands in the way, so an empty price can be paid and still raises OnPay.
  EXPECT_TRUE(empty.CanPay());
  empty.Pay();
  EXPECT_EQ(pays, 1);
}

TEST_F(PricesTest, CapturedStatePaysTheAmountOfItsTime) {
  CurrencyPrice price(coins, 80, 0);
  auto state = price.GetState();
  price.ImprovePriceMultiplier(0.5f);
  price.Pay(*state);
  // The state was taken at 80, before the price was halved, so 100 - 80 remains. Using the current
  // amount would leave 60.
  EXPECT_EQ(coins->FrameCurrencyValue(), 20);
}

TEST_F(PricesTest, ImproveActionGivesOneStepPerLevelAfterEveryLoad) {
  Priceable timeJump(gems);
  ImproveCurrencyPriceAction action;
  action.SetPriceable(&timeJump);
  action._improveFactorSubstract = 0.1f;
  for (int load = 0; load < 3; ++load) EXPECT_TRUE(action.GetController()->Execute({3, 0}));  // saved level 3, replayed
  // Level 3 means three steps of 0.1, so 100 becomes 70. The three replays do not add up, which
  // would have brought it down to 10.
  EXPECT_NEAR(timeJump.price.Ammount(), 70, 1e-4);
  action.GetController()->Execute({4});
  // One level more adds a single step. The small tolerance covers the rounding of 0.1 as a float.
  EXPECT_NEAR(timeJump.price.Ammount(), 60, 1e-4);
  // The action has no config form that could be rebuilt.
  EXPECT_THROW(ActionConfig(&action).Get(&manager), NotImplemented);
}

TEST_F(PricesTest, PriceHoldersRebuildThroughTheEconomy) {
  std::vector<std::unique_ptr<IPrice>> parts;
  parts.push_back(std::make_unique<CurrencyPrice>(coins, 30, 0.5f));
  parts.push_back(std::make_unique<CurrencyPrice>(gems, 2, 0));
  MultiplePrice price(std::move(parts));
  PriceConfig holder(&price);
  EXPECT_EQ(holder.type, "com.TessalyStudios.Brasswick.MultiplePriceConfig");
  auto rebuilt = holder.Get(&manager);
  auto& first = static_cast<CurrencyPrice&>(*static_cast<MultiplePrice&>(*rebuilt).Prices()[0]);
  // The holder names the currency by key, and the rebuilt price finds the same controller through
  // the manager's economy.
  EXPECT_EQ(first.Currency(), coins);
  // The original costs 15 after its half discount, but only the base amount of 30 is stored.
  EXPECT_EQ(first.Ammount(), 30);  // the discount is not carried
  PriceConfig unknown;
  unknown.type = "com.TessalyStudios.VantrelFramework.CurrencyPriceConfig";
  unknown.data = R"({"baseAmount": 1, "currency": "Nowhere"})";
  // The key belongs to no registered currency, so rebuilding throws and yields no price.
  EXPECT_ANY_THROW(unknown.Get(&manager));
}

TEST_F(PricesTest, BalanceConditionSeesTheHighestCommittedBalance) {
  CurrencyValueCondition reached(&economy, std::make_unique<SimpleValueEquation>(50), "Restaurant1SoftCurrency");
  // The balance of 100 already covers 50, so the condition is met on starting, without a change.
  EXPECT_TRUE(reached.GetController()->Start());
  CurrencyValueCondition target(&economy, std::make_unique<SimpleValueEquation>(1000), "Restaurant1SoftCurrency");
  auto controller = target.GetController();
  int completes = 0;
  controller->OnComplete.Subscribe([&](IConditionController&) { ++completes; });
  EXPECT_FALSE(controller->Start());
  coins->Add(900);
  // The 900 are still pending, and the condition looks at the committed 100. After the frame the
  // balance is exactly 1000, which is enough.
  EXPECT_FALSE(controller->Check());
  Frames(1);
  EXPECT_EQ(completes, 1);
  coins->Substract(500);
  Frames(1);
  // The balance is down to 500, but the highest one seen was 1000, so the condition stays met.
  EXPECT_TRUE(controller->Check());
  CurrencyValueCondition zero(&economy, std::make_unique<SimpleValueEquation>(0), "HardCurrency");
  // An empty balance satisfies a target of 0.
  EXPECT_TRUE(zero.GetController()->Start());
}

TEST_F(PricesTest, SpendConditionCountsNetSpendingAndResumesByMagnitude) {
  // A negative target asks for spending. Progress counts upwards to its magnitude, 500.
  ChangeCurrencyValueCondition spend(&economy, std::make_unique<SimpleValueEquation>(-500), "Restaurant1SoftCurrency");
  auto controller = spend.GetController();
  EXPECT_FALSE(controller->Start());
  EXPECT_EQ(controller->CompleteValue(), 500);
  struct Step {
    double gain, spend;
    double progress;
  };
  // Coins gained before any spending give no negative progress: the first step below still counts
  // its full 200.
  coins->Add(1000);
  Frames(1);
  // Gains take back progress: after 200, spending 300 and gaining 100 in the same frame leads to
  // 200 + 300 - 100.
  for (auto [gain, spent, progress] : {Step{0, 200, 200}, {100, 300, 400}}) {
    coins->Add(gain);
    coins->Substract(spent);
    Frames(1);
    EXPECT_EQ(controller->Progress(), progress);
  }
  EXPECT_FALSE(controller->Check());
  coins->Substract(100);
  Frames(1);
  EXPECT_TRUE(controller->Check());
  // The arguments are the target and the saved progress. Progress is stored as a positive number,
  // so 500 completes a target of -500 while 0 starts from nothing.
  EXPECT_FALSE(spend.GetController(-500, 0)->Start());
  EXPECT_TRUE(spend.GetController(-500, 500)->Start());
}

TEST_F(PricesTest, ConditionDestroyedInsideItsCompletion) {
  CurrencyValueCondition target(&economy, std::make_unique<SimpleValueEquation>(150), "Restaurant1SoftCurrency");
  auto controller = target.GetController();
  // The listener destroys the controller from within the controller's own event, so neither it nor
  // the currency may touch the controller once the event returns.
  controller->OnComplete.Subscribe([&](IConditionController&) { controller.reset(); });
  controller->Start();
  coins->Add(100);
  Frames(1);
  EXPECT_EQ(controller, nullptr);
  // Another commit after the destruction shows that the currency no longer calls the controller
  // that is gone.
  coins->Add(100);
  Frames(1);
}

TEST_F(PricesTest, CurrencyRewardAndSetValueAction) {
  CurrencyReward reward(gems, 50);
  auto controller = reward.GetController();
  controller->Multiply(3);
  controller->Take();
  Frames(1);
  // The multiplier applies to this controller's grant: 50 * 3.
  EXPECT_EQ(gems->Value(), 150);
  EXPECT_TRUE(economy.Persistence()->IsDirty());
  // The reward only asks for a save. A little over a second later the file has the new balance.
  Run(1.2);
  EXPECT_NE(EconomyFile().find("150"), std::string::npos);
  for (double nothing : {0.0, -4.0}) {
    CurrencyReward empty(gems, nothing);
    empty.GetController()->Take();
    EXPECT_TRUE(economy.Persistence()->IsDirty());  // nothing granted, the save still asked for
    Run(1.2);
  }
  EXPECT_EQ(gems->Value(), 150);

  CurrencyValueCondition sees(&economy, std::make_unique<SimpleValueEquation>(500), "HardCurrency");
  auto watcher = sees.GetController();
  watcher->Start();
  int changes = 0;
  gems->OnChange.Subscribe([&](double) { ++changes; });
  // The watcher's target of 500 lies between the current 150 and the new 900, so an announced
  // change would complete it. Set silently, the value and the file change at once, but neither
  // OnChange nor the watcher hears of it.
  SetCurrencyValueAction silent(gems, 900, true, true, false);
  ASSERT_TRUE(silent.GetController()->Execute({1}));
  EXPECT_EQ(gems->Value(), 900);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(watcher->Check());
  EXPECT_NE(EconomyFile().find("900"), std::string::npos);

  auto holder = RewardConfig(&reward);
  // The stored amount is the reward's own 50, not the 150 of the multiplied controller. The module
  // and currency are stored by key, and this exact text is what saved data contains.
  EXPECT_EQ(holder.data, R"({"economyModule":"Economy","currency":"HardCurrency","currencyValue":50.0})");
  // Goes round twice: the action rebuilt from its config can give a config that builds an action
  // again.
  EXPECT_EQ(ActionConfig(&silent).Get(&manager)->GetConfig()->Get(&manager) != nullptr, true);

  economy.Stop();
  EXPECT_FALSE(silent.GetController()->Execute({1}));  // refused while the economy is not initialised
}

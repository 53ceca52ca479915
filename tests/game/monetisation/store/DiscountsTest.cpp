// Discounts: which product gets which, their save across a restart of the module, an end timer that refuses to
// start, and the struck price with its label.
#include <gtest/gtest.h>

#include "game/monetisation/store/StoreFixture.h"
#include "game/primitives/TestBlocks.h"

using namespace bw;
using namespace bw::test;

namespace {

// Checks which discount a product carries while discounts begin, overlap, end and resume, and what
// that does to its price. Discounts are written into the purchases settings before the module
// starts; most begin when a test completes their manual condition and end once enough time has
// run. The outcome is read back from the product, from a price made on it, or from the save file.
struct DiscountsTest : StoreFixture {
  InAppPurchaseProduct& pack = Product("Pack", true);
  InAppPurchaseProduct& other = Product("Other", true);

  // A discount that begins when its manual condition completes and runs for `seconds`.
  ManualCondition& ConditionDiscount(const std::string& key, std::vector<InAppPurchaseProduct*> covered,
                                     int seconds = 60) {
    Discount& d = purchasesSettings.Discounts().emplace_back();
    d._key = key;
    d._activationMode = EActivationMode::BeginsWithCondition;
    // An empty list leaves the restriction off, and the discount then covers every product.
    d._defineCoveredProducts = !covered.empty();
    for (auto* p : covered) d._coveredProducts.emplace_back().Set(p);
    auto condition = std::make_unique<ManualCondition>();
    // Taken before the move. The condition stays at the same heap address when the discount takes
    // ownership, so the test can complete it later.
    ManualCondition& handle = *condition;
    d._beginCondition = std::move(condition);
    auto timer = std::make_unique<CountdownTimer>();
    timer->_countdownDuration = seconds;
    timer->_onceTimer = true;
    d._endTimer = std::move(timer);
    return handle;
  }
  std::string DiscountOf(InAppPurchaseProduct& p) { return p.Discount() ? p.Discount()->Model().Key() : "none"; }
};

TEST_F(DiscountsTest, EachProductTakesTheFirstRunningDiscountThatCoversItAndFallsToTheNextWhenItEnds) {
  // Makes room for both discounts up front, so adding the second does not move the first.
  purchasesSettings.Discounts().reserve(3);
  auto& whole = ConditionDiscount("Whole", {}, 30);
  auto& packOnly = ConditionDiscount("PackOnly", {&pack}, 120);
  Start();
  std::vector<std::string> begun;
  purchases.DiscountsController()->OnDiscountBegin.Subscribe(
      [&](DiscountController& d) { begun.push_back(d.Model().Key()); });
  packOnly.Complete();
  EXPECT_EQ(DiscountOf(pack), "PackOnly");
  EXPECT_EQ(DiscountOf(other), "none");
  whole.Complete();
  // The order in the settings decides, not the order of beginning: the pack switches to the first
  // entry although its own discount began earlier and still runs.
  EXPECT_EQ(DiscountOf(pack), "Whole");
  EXPECT_EQ(DiscountOf(other), "Whole");
  EXPECT_EQ(begun, (std::vector<std::string>{"PackOnly", "Whole"}));
  // Passes the 30 seconds of the first discount but not the 120 of the second, which takes the
  // pack back. The other product has nothing to fall back on.
  Run(31);
  EXPECT_EQ(DiscountOf(pack), "PackOnly");
  EXPECT_EQ(DiscountOf(other), "none");
  EXPECT_EQ(pack.CurrentProductId(), "com.brasswick.Pack.sale");
}

TEST_F(DiscountsTest, ARunningDiscountResumesWithItsSavedEndAndAnnouncesNothing) {
  auto& begin = ConditionDiscount("Spring", {&pack}, 100);
  Start();
  begin.Complete();
  // Uses up 40 of the 100 seconds before the module is cleared.
  Run(40);
  begin.met = false;  // the next start would otherwise begin it afresh
  purchases.Clear();
  Start();
  int announced = 0;
  purchases.DiscountsController()->OnDiscountBegin.Subscribe([&](DiscountController&) { ++announced; });
  EXPECT_EQ(DiscountOf(pack), "Spring");
  // 95 seconds in all, so the discount still runs. The next 10 take it to 105, past its saved end;
  // a timer started afresh would have lasted until 140.
  Run(55);
  EXPECT_EQ(DiscountOf(pack), "Spring");
  Run(10);
  EXPECT_EQ(DiscountOf(pack), "none");
  EXPECT_EQ(announced, 0);
}

TEST_F(DiscountsTest, AnEndTimerThatCannotStartEndsTheDiscountInsteadOfLeavingItOnForGood) {
  Discount& d = purchasesSettings.Discounts().emplace_back();
  d._key = "Past";
  d._activationMode = EActivationMode::BeginsWithCondition;
  auto condition = std::make_unique<ManualCondition>();
  // Met from the outset, so the discount tries to begin during the start itself.
  condition->met = true;
  d._beginCondition = std::move(condition);
  d._endTimer = std::make_unique<FixedDateTimeTimer>(1.0);  // a date long gone
  Start();
  EXPECT_EQ(DiscountOf(pack), "none");
  EXPECT_TRUE(purchases.DiscountsController()->GetCurrentDiscountsWithPersistence().empty());
  Settle();
  // The save must not name it either, or a later start could find it there as a running discount.
  EXPECT_EQ(ReadFile("InAppPurchases_1.gd").find("Past"), std::string::npos);
}

TEST_F(DiscountsTest, TheStruckRegularPriceStandsAboveTheDiscountedOneAndACapturedStateOutlivesItsDiscount) {
  auto& begin = ConditionDiscount("Sale", {&pack}, 30);
  Start();
  Connect();
  InAppPurchasePrice price(&purchases, &pack);
  InAppPurchasePriceViewModel viewModel;
  PriceViewModelStylesheet sheet;
  EXPECT_EQ(viewModel.GetPriceString(price, sheet), "$4.99");
  begin.Complete();
  // Captures the price while the sale is on; the checks below use it after the sale has ended.
  auto state = price.GetState();
  EXPECT_EQ(viewModel.GetPriceString(price, sheet), "<style=Discounted>$4.99</style>\n$2.49");
  // The saving is 2.50 of 4.99, or about 0.501.
  EXPECT_NEAR(pack.GetDiscountRatio(), 0.501, 0.001);
  Run(31);
  EXPECT_EQ(viewModel.GetPriceString(price, sheet), "$4.99");
  EXPECT_EQ(viewModel.GetPriceString(price, *state, sheet), "<style=Discounted>$4.99</style>\n$2.49");
  int paid = 0;
  price.OnPay.Subscribe([&](IPrice&) { ++paid; });
  // Pays by the captured state, so the sale product is bought although the live price is back to
  // the regular one. The store's log below confirms which product was asked for.
  price.Pay(*state);
  Run(1.2);
  EXPECT_EQ(paid, 1);
  EXPECT_NE(ReadFile(SandboxStore::kLogFile).find("purchase com.brasswick.Pack.sale"), std::string::npos);
}

}  // namespace

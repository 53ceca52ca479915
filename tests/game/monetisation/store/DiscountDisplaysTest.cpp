// What the discount displays compute: the label's rounded saving and the notice's yearly mark.
#include <gtest/gtest.h>

#include "monetisation/store/DiscountNoticeView.h"
#include "monetisation/store/InAppPurchaseProductDiscountLabel.h"
#include "monetisation/store/InAppPurchasesModule.h"

using namespace bw;

namespace {

TEST(DiscountDisplaysTest, TheLabelRoundsTheSavingOfTheTwoPricesToItsStep) {
  const struct {
    float main, discount;
    int step, percent;
  } cases[] = {
      {4.99f, 2.49f, 5, 50},                          // 50.1 % in steps of five
      {4.99f, 2.49f, 1, 50}, {1.99f, 0.99f, 10, 50},  // 50.25 %
      {10.f, 7.5f, 5, 25},   {10.f, 8.75f, 5, 10},    // 12.5 % is 2.5 steps: halves go to the even neighbour
      {10.f, 10.f, 5, 0},    {0.f, 1.f, 5, 0},        // no regular price: no saving
  };
  for (const auto& c : cases)
    EXPECT_EQ(InAppPurchaseProductDiscountLabel::Percentage(c.main, c.discount, c.step), c.percent)
        << c.main << " " << c.discount << " " << c.step;
}

TEST(DiscountDisplaysTest, TheNoticeMarkBelongsToTheDiscountAndTheLocalCalendarYear) {
  InAppPurchasesModule module;
  Discount sale;
  sale._key = "NewYearSale";
  DiscountController discount(module, sale);
  constexpr double kDecember31 = 4007750399;  // 2026-12-31T23:59:59, as seconds since 1900
  EXPECT_EQ(DiscountNoticeView::GetNoticeShownKey(discount, kDecember31), "NewYearSale2026");
  EXPECT_EQ(DiscountNoticeView::GetNoticeShownKey(discount, kDecember31 + 1), "NewYearSale2027");
}

}  // namespace

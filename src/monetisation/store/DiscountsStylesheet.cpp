// The visible discount: the first styled one in the settings' order.
#include "monetisation/store/DiscountsStylesheet.h"

namespace bw {

// Picks the running discount to display by its place in the settings, whatever order the discounts
// began in, and looks up its style by key.
BW_REGISTER_TYPE(Asset, DiscountsStylesheet, "DiscountsStylesheet");

const Discount* DiscountsStylesheet::GetVisibleDiscount(
    const std::vector<std::shared_ptr<DiscountController>>& activeDiscounts,
    const std::vector<Discount>& allDiscounts) const {
  const Discount* visible = nullptr;
  size_t best = allDiscounts.size();
  for (const auto& running : activeDiscounts) {
    if (!running || !ContainsStyle(running->Model().Key())) continue;
    // Matches by address, so allDiscounts must be the very list the controllers were built from.
    // With settings A, B, C and C then B running, C sets best to 2, and B, found at 1, replaces
    // it.
    for (size_t i = 0; i < allDiscounts.size() && i < best; ++i)
      if (&allDiscounts[i] == &running->Model()) {
        best = i;
        visible = &running->Model();
      }
  }
  return visible;
}

const DiscountStyle* DiscountsStylesheet::GetActiveStyle(
    const std::vector<std::shared_ptr<DiscountController>>& activeDiscounts,
    const std::vector<Discount>& allDiscounts) const {
  const Discount* visible = GetVisibleDiscount(activeDiscounts, allDiscounts);
  return visible ? GetDiscountStyle(visible->Key()) : nullptr;
}

}  // namespace bw

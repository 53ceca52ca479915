// The discount label's rounded percentage.
#include "monetisation/store/InAppPurchaseProductDiscountLabel.h"

#include <cmath>

#include "engine/scene/Object.h"

namespace bw {

// Matches the label to its slot's size and passes the rounded saving to the localized text as
// DISCOUNT.
BW_COMPONENT(InAppPurchaseProductDiscountLabel, "InAppPurchaseProductDiscountLabel");

int InAppPurchaseProductDiscountLabel::Percentage(float mainPrice, float discountPrice, int roundNumber) {
  // A step of 0 or less counts as 1, which keeps the division below defined.
  const int step = roundNumber > 0 ? roundNumber : 1;
  // Prices 10 and 6.7 with step 5 give 33 percent, then 6.6 steps, rounded to 7, so 35.
  const float ratio = mainPrice > 0 ? 1 - discountPrice / mainPrice : 0;
  // Halves go to the even neighbour.
  return static_cast<int>(std::nearbyint(ratio * 100 / step)) * step;
}

void InAppPurchaseProductDiscountLabel::Setup(Object& slot, const InAppPurchaseProduct& product) {
  GetObject().SetSizeDelta(slot.SizeDelta());
  const int percent = Percentage(product.MainProductData().LocalizedPrice(),
                                 product.DiscountProductData().LocalizedPrice(), _roundNumber);
  if (_localizationParamsManager) _localizationParamsManager->SetParameter("DISCOUNT", std::to_string(percent));
}

}  // namespace bw

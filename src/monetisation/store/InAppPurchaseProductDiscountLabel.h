// The label on a discounted offer: the saving in percent, rounded to a step, computed from the two prices so that
// an offer captured during a discount keeps its label after the discount ended.
#pragma once
#include "engine/text/LocalizedText.h"
#include "framework/behaviours/Behaviours.h"
#include "monetisation/store/InAppPurchaseProduct.h"

namespace bw {

class InAppPurchaseProductDiscountLabel : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields("_localizationParamsManager", _localizationParamsManager);
    fields("_roundNumber", _roundNumber);
  }
  void Setup(Object& slot, const InAppPurchaseProduct& product);
  // The percentage shown for a regular and a discount price.
  static int Percentage(float mainPrice, float discountPrice, int roundNumber);

 private:
  Ref<LocalizedText> _localizationParamsManager;
  int32_t _roundNumber = 5;
};

}  // namespace bw

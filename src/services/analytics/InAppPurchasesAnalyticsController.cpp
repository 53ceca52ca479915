// Store offers and purchase results.
#include "services/analytics/InAppPurchasesAnalyticsController.h"

#include "framework/gamestate/GameStateCounters.h"
#include "monetisation/deals/Deal.h"
#include "monetisation/deals/DealView.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "monetisation/store/InAppPurchaseResult.h"
#include "shop/CurrencyPack.h"
#include "shop/CurrencyPackPanel.h"
#include "shop/DealPanel.h"

namespace bw {

// Reports store offers and how purchases end. Offers come from currency packs and deals and meet
// in SendOffer; results come from the store controller, which can be subscribed to only after its
// module is initialised. Successful results also go to attribution, and a counter of payments
// marks the first purchase.
BW_COMPONENT(InAppPurchasesAnalyticsController, "InAppPurchasesAnalyticsController");

void InAppPurchasesAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f.Required("_attributionManager", _attributionManager);
  f.Required("_inAppPurchaseModule", _inAppPurchaseModule);
}

void InAppPurchasesAnalyticsController::Start() {
  _inAppPurchaseModule->WhenInitialized(*this, _initialized, [this] {
    if (auto* store = _inAppPurchaseModule->Controller())
      _purchaseEnd = store->OnInAppPurchaseEnd.Subscribe(
          *this, [this](const InAppPurchaseResult* result) { OnInAppPurchaseEnd(result); });
  });
  Engine& engine = GetEngine();
  CurrencyPackPanel::OnCanPurchase(engine).Subscribe(*this, [this](CurrencyPack& pack) {
    if (auto* product = pack.Product()) SendOffer(*product);
  });
  // A deal priced in a currency is no store offer.
  auto dealOffer = [this](DealController& deal) {
    // The cast gives null both for a deal without a price and for one with another kind of price,
    // so one test covers the two.
    if (auto* price = dynamic_cast<InAppPurchasePrice*>(deal.Price()); price && price->IapProduct())
      SendOffer(*price->IapProduct());
  };
  DealScreen::OnCanPurchase(engine).Subscribe(*this, dealOffer);
  DealPanel::OnCanPurchase(engine).Subscribe(*this, dealOffer);
  engine.Service<GameStateCounters>().OnTimesPaidChange.Subscribe(*this, [this](int amount) {
    // Only a change to exactly 1 counts; going from 1 to 2 sends nothing.
    if (amount == 1) _analyticsManager->SendEvent(FIRST_PURCHASE);
  });
}

void InAppPurchasesAnalyticsController::OnDestroy() {
  _initialized.Remove();
  _purchaseEnd.Remove();
}

void InAppPurchasesAnalyticsController::SendOffer(InAppPurchaseProduct& product) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(PRODUCT_ID, product.CurrentProductId());
  _analyticsManager->SendEventWithCommonParams(IAP_OFFER, *parameters);
}

void InAppPurchasesAnalyticsController::OnInAppPurchaseEnd(const InAppPurchaseResult* result) {
  // The store may report an end without a result; there is then no product to name, so no event is
  // sent.
  if (!result) return;
  if (result->IsSuccess()) _attributionManager->SendPurchase(*result);
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(PRODUCT_ID, result->ProductId());
  // Added for successes as well, so every view carries a state; the enum travels as its number.
  parameters->Add(IAP_STATE, static_cast<int32_t>(result->FailureReason()));
  _analyticsManager->SendEventWithCommonParams(IAP_VIEW, *parameters);
}

}  // namespace bw

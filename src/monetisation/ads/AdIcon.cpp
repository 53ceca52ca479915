// The ad and no-ads symbols, following the no-ads deal's purchases.
#include "monetisation/ads/AdIcon.h"

#include "engine/scene/Object.h"

namespace bw {

// Shows one of two icons by whether the linked no-ads deal has been bought. Start draws a first
// state at once, then waits for the deals module to be initialised before Listen subscribes to
// purchases and draws again. Both go through ShowState, which reads the deal afresh on every call.
BW_COMPONENT(AdIcon, "AdIcon");

void AdIcon::Describe(Fields& fields) {
  fields("_noAdsDeals", _noAdsDeals);
  fields("_dealsModule", _dealsModule);
  fields.Required("_noAdsIcon", _noAdsIcon);
  fields.Required("_adIcon", _adIcon);
}

void AdIcon::Start() {
  ShowState();
  DealsModule* module = _dealsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Listen(); });
}

void AdIcon::Listen() {
  DealsModule* module = _dealsModule.Get();
  if (DealsController* deals = module ? module->Controller() : nullptr)
    _purchase = deals->OnDealPurchase.Subscribe(*this, [this](DealController& deal) {
      if (&deal.Model() != _noAdsDeals.Get()) return;
      _purchase.Remove();
      ShowState();
    });
  // Drawn again because Start's first pass may have run before the deals controller existed, when
  // an earlier purchase could not be seen.
  ShowState();
}

void AdIcon::ShowState() {
  DealsModule* module = _dealsModule.Get();
  DealsController* deals = module ? module->Controller() : nullptr;
  DealController* deal = deals ? deals->GetDealControllerByModel(_noAdsDeals.Get()) : nullptr;
  const bool bought = deal && deal->TimesPurchased() > 0;
  _adIcon->GetObject().SetActive(!bought);
  _noAdsIcon->GetObject().SetActive(bought);
}

void AdIcon::OnDestroy() {
  _initialize.Remove();
  _purchase.Remove();
}

}  // namespace bw

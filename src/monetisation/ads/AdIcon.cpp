// The ad and no-ads symbols.
#include "monetisation/ads/AdIcon.h"

#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(AdIcon, "AdIcon");

void AdIcon::Describe(Fields& fields) {
  fields.Required("_noAdsIcon", _noAdsIcon);
  fields.Required("_adIcon", _adIcon);
}

void AdIcon::SetDeal(INoAdsDeal* deal) {
  _purchase.Remove();
  _deal = deal;
  if (_deal)
    _purchase = _deal->OnPurchase().Subscribe(*this, [this] {
      _purchase.Remove();
      ShowState();
    });
  ShowState();
}

void AdIcon::ShowState() {
  const bool bought = _deal && _deal->TimesPurchased() > 0;
  _adIcon->GetObject().SetActive(!bought);
  _noAdsIcon->GetObject().SetActive(bought);
}

}  // namespace bw

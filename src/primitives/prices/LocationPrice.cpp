// Forwards a location's price to the primitives' price it holds.
#include "primitives/prices/LocationPrice.h"

namespace bw {

// Passes payment, affordability and text through to one inner price and raises that price's
// can-pay event again as its own; with no inner price, payment does nothing and CanPay is false.
BW_REGISTER_TYPE(IPurchasePrice, LocationPrice, "LocationPrice");

LocationPrice::LocationPrice(std::unique_ptr<IPrice> price) : _price(std::move(price)) { Watch(); }

LocationPrice::~LocationPrice() {
  if (_price) _price->UnsubscribeCanPayChange(_canPay);
}

void LocationPrice::Describe(Fields& fields) {
  fields("_price", _price);
  // Reading may have brought in a price that nothing follows yet, as after default construction.
  if (fields.Reading()) Watch();
}

void LocationPrice::Watch() {
  if (!_price) return;
  _price->UnsubscribeCanPayChange(_canPay);
  _canPay = _price->SubscribeCanPayChange(*this, [this](IPrice&, bool canPay) { OnCanPayChange.Raise(*this, canPay); });
}

bool LocationPrice::CanPay() { return _price && _price->CanPay(); }

void LocationPrice::Pay() {
  if (_price) _price->Pay();
}

std::string LocationPrice::PriceString() { return _price ? _price->PriceString() : std::string(); }

}  // namespace bw

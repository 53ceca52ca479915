// Products and their prices as the store reports them.
#include "monetisation/store/InAppPurchaseProduct.h"

#include <fmt/format.h>

#include "monetisation/store/InAppPurchasesModule.h"

namespace bw {

// Sells a product through the module's provider and keeps the discount that decides which of its
// two store products is current. Setup comes first, because Init and Purchase reach the provider
// through the module it stores; Init then gives the store products their price bridges. The
// discounts controller calls ApplyDiscount and RemoveDiscount, and later purchases follow
// _currentDiscount.
BW_REGISTER_TYPE(Asset, InAppPurchaseProduct, "InAppPurchaseProduct");

std::string ProductData::LocalizedPriceString() const {
  if (_dataBridge) return _dataBridge->LocalizedPriceString();
  // Only until the store answers; its own strings are used as they come.
  return fmt::format("${:.2f}", _placeholderLocalizedPrice);
}

void ProductData::Purchase(InAppPurchasesModule& context, PurchaseEnd onEnd) {
  IInAppPurchasesProvider* provider = context.Controller();
  if (!provider) {
    if (onEnd) onEnd(nullptr);
    return;
  }
  provider->PurchaseProduct(*this, std::move(onEnd));
}

void InAppPurchaseProduct::Describe(Fields& fields) {
  fields("_mainProductData", _mainProductData);
  fields("_hasDiscount", _hasDiscount);
  fields("_discountProductData", _discountProductData);
  fields("_type", _type);
}

void InAppPurchaseProduct::Setup(InAppPurchasesModule& context) { _context.Reset(&context); }

void InAppPurchaseProduct::Init() {
  auto* module = _context.Get();
  auto* provider = module ? module->Controller() : nullptr;
  if (!provider) return;
  _mainProductData.Init(provider->GetProductDataBridge(_mainProductData.Id()));
  if (_hasDiscount) _discountProductData.Init(provider->GetProductDataBridge(_discountProductData.Id()));
}

void InAppPurchaseProduct::ApplyDiscount(const std::shared_ptr<DiscountController>& discount) {
  // Applying the discount already in place raises nothing, so repeated checks stay silent.
  if (!_hasDiscount || discount == _currentDiscount) return;
  // Set before the event, so a listener that asks for the current price gets the new one.
  _currentDiscount = discount;
  OnCurrentDiscountChange.Raise(*this);
}

void InAppPurchaseProduct::RemoveDiscount() {
  if (!_currentDiscount) return;
  _currentDiscount.reset();
  OnCurrentDiscountChange.Raise(*this);
}

float InAppPurchaseProduct::GetDiscountRatio() const {
  if (!_currentDiscount) return 1;
  // Prices of 10 and 7.5 give 0.25, the share saved; a regular price of 0 gives 0 instead of a
  // division by zero.
  const float main = _mainProductData.LocalizedPrice();
  return main > 0 ? 1 - _discountProductData.LocalizedPrice() / main : 0;
}

void InAppPurchaseProduct::Purchase(PurchaseEnd onEnd) {
  if (auto* context = _context.Get()) {
    CurrentProductData().Purchase(*context, std::move(onEnd));
  } else if (onEnd) {
    onEnd(nullptr);
  }
}

}  // namespace bw

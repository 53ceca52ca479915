// What the store sells: one store identifier with its price (ProductData, the entry point of every purchase),
// and the product asset that pairs a regular store product with a cheaper one sold while a discount applies.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "monetisation/store/IInAppPurchasesProvider.h"

namespace bw {

class DiscountController;

enum class EProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
BW_ENUM_NAMES(EProductType, "Consumable", "NonConsumable", "Subscription")

class ProductData : public Describable {
 public:
  void Describe(Fields& fields) override {
    fields("_id", _id);
    fields("_placeholderLocalizedPrice", _placeholderLocalizedPrice);
  }
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }
  void SetPlaceholderLocalizedPrice(float price) { _placeholderLocalizedPrice = price; }
  IProductDataBridge* DataBridge() const { return _dataBridge.get(); }
  float LocalizedPrice() const { return _dataBridge ? _dataBridge->LocalizedPrice() : _placeholderLocalizedPrice; }
  std::string LocalizedPriceString() const;
  void Init(std::unique_ptr<IProductDataBridge> dataBridge) { _dataBridge = std::move(dataBridge); }
  // Asks the module's provider to sell this product; onEnd hears the result once, null when refused.
  void Purchase(InAppPurchasesModule& context, PurchaseEnd onEnd);

 private:
  std::string _id;
  float _placeholderLocalizedPrice = 0;
  std::unique_ptr<IProductDataBridge> _dataBridge;
};

class InAppPurchaseProduct : public Asset {
 public:
  void Describe(Fields& fields) override;
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  // Names a product made in code (content-made ones take their address).
  void SetKey(std::string key) { _key = std::move(key); }
  ProductData& MainProductData() { return _mainProductData; }
  ProductData& DiscountProductData() { return _discountProductData; }
  const ProductData& MainProductData() const { return _mainProductData; }
  const ProductData& DiscountProductData() const { return _discountProductData; }
  bool HasDiscountProduct() const { return _hasDiscount; }
  void SetHasDiscountProduct(bool has) { _hasDiscount = has; }
  EProductType Type() const { return _type; }
  void SetType(EProductType type) { _type = type; }
  InAppPurchasesModule* Context() const { return _context.Get(); }

  const std::shared_ptr<DiscountController>& Discount() const { return _currentDiscount; }
  bool IsCoveredByDiscount() const { return _currentDiscount != nullptr; }
  ProductData& CurrentProductData() { return IsCoveredByDiscount() ? _discountProductData : _mainProductData; }
  const std::string& CurrentProductId() { return CurrentProductData().Id(); }
  std::string CurrentLocalizedPrice() { return CurrentProductData().LocalizedPriceString(); }
  std::string MainLocalizedPrice() const { return _mainProductData.LocalizedPriceString(); }
  std::string DiscountLocalizedPrice() const { return _discountProductData.LocalizedPriceString(); }
  Event<InAppPurchaseProduct&> OnCurrentDiscountChange;

  void Setup(InAppPurchasesModule& context);
  // The store has connected: the price bridges of both store products.
  void Init();
  void ApplyDiscount(const std::shared_ptr<DiscountController>& discount);
  void RemoveDiscount();
  // 1 − discount price / regular price while a discount applies, else 1.
  float GetDiscountRatio() const;
  void Purchase(PurchaseEnd onEnd);

 private:
  std::string _key;
  ProductData _mainProductData;
  bool _hasDiscount = false;
  ProductData _discountProductData;
  EProductType _type = EProductType::Consumable;
  Handle<InAppPurchasesModule> _context;
  std::shared_ptr<DiscountController> _currentDiscount;
};

}  // namespace bw

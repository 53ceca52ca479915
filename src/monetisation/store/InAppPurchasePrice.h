// The price whose payment is a store purchase of one product (the discount product while a discount applies),
// its captured state, and the text that shows it: the regular price struck above the discounted one.
#pragma once
#include <memory>
#include <string>

#include "monetisation/store/InAppPurchaseProduct.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class Text;

struct InAppPurchasePriceState : IPriceState {
  explicit InAppPurchasePriceState(std::shared_ptr<DiscountController> discount) : _discount(std::move(discount)) {}
  const std::shared_ptr<DiscountController>& Discount() const { return _discount; }
  std::shared_ptr<DiscountController> _discount;
};

class InAppPurchasePrice : public IPrice {
 public:
  InAppPurchasePrice() = default;
  InAppPurchasePrice(InAppPurchasesModule* module, InAppPurchaseProduct* product);
  ~InAppPurchasePrice() override;
  InAppPurchaseProduct* IapProduct() const { return _iapProduct.Get(); }
  InAppPurchasesModule* Module() const { return _inAppPurchasesModule.Get(); }

  Subscription SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) override;
  bool UnsubscribeCanPayChange(Subscription& subscription) override;
  std::string PriceString() const override;
  bool CanPay() const override;
  void Pay() override;
  void Dispose() override;
  std::unique_ptr<IPriceState> GetState() const override;
  void Pay(const IPriceState& state) override;
  bool CanPay(const IPriceState& state) const override { return (void)state, CanPay(); }
  // Follows the store's connection, so listeners hear when the price becomes payable.
  void Init();

  void Describe(Fields& fields) override;

 private:
  void DescribeProduct(ConfigFields& config);
  void OnEnd(const InAppPurchaseResult* result);
  void WatchConnect();

  AssetRef<InAppPurchasesModule> _inAppPurchasesModule;
  AssetRef<InAppPurchaseProduct> _iapProduct;
  Event<IPrice&, bool> _onCanPayChange;
  Subscription _initWatch;
  Subscription _connectWatch;
  bool _initialized = false;
};

class InAppPurchasePriceViewModel : public IPriceViewModel {
 public:
  void Describe(Fields& fields) override { fields("_originalPriceStyle", _originalPriceStyle); }
  std::string GetPriceString(IPrice& price, PriceViewModelStylesheet& styleSheet) override;
  std::string GetPriceString(IPrice& price, IPriceState& priceState, PriceViewModelStylesheet& styleSheet) override;
  // A product's price now, written as that of a price paid with it.
  std::string GetProductPriceString(InAppPurchaseProduct& product) const {
    return Compose(product, product.IsCoveredByDiscount());
  }

 private:
  std::string Compose(InAppPurchaseProduct& product, bool discounted) const;
  std::string _originalPriceStyle = "Discounted";
};

// Shows a price's text in plain, or in the taller discounted text when it holds the struck regular price above the
// discounted one, and switches the other off.
void ShowPriceText(const std::string& text, Text* plain, Text* discounted);
// Shows a product's price as the stylesheet's in-app price view model writes it (as the default one does without
// either), through ShowPriceText.
void ShowProductPrice(InAppPurchaseProduct* product, const PriceViewModelStylesheet* sheet, Text* plain,
                      Text* discounted);

}  // namespace bw

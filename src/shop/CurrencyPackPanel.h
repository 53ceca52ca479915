// One gem or ticket pack in the shop: its picture, amount, badge and store price, and the purchase through the
// store. The grant does not hang on the panel: a store that answers after the shop closed still pays it.
#pragma once
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/format/INumberTexts.h"
#include "monetisation/store/DiscountsStylesheet.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "shop/CurrencyPack.h"

namespace bw {

class ShopScreen;

class CurrencyPackPanel : public UiBehaviour, public INumberTexts {
 public:
  void Describe(Fields& fields) override;
  void Setup(ShopScreen& screen, CurrencyPack& currencyPack);
  void Purchase();
  void Dispose();
  void WriteNumbers() override;
  CurrencyPack* Pack() const { return _currencyPack.Get(); }
  static Event<CurrencyPack&>& OnCanPurchase(Engine& engine);

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  // What only a panel still on screen shows of a granted purchase.
  void ShowGranted(CurrencyPack& pack);
  void PlaceDiscountLabel(InAppPurchaseProduct& product);

  Ref<Text> _purchaseButtonText, _discountedPriceText, _infoText, _tagText;
  Ref<Image> _iconImage;
  Ref<Object> _tagPanel;
  Ref<Object> _discountTagSlot;
  AssetRef<DiscountsStylesheet> _discountsStylesheet;
  // Writes the price, its struck regular part in the style the deals use.
  AssetRef<PriceViewModelStylesheet> _priceViewModelStylesheet;
  Handle<ShopScreen> _screen;
  Handle<CurrencyPack> _currencyPack;
  ProductData* _productData = nullptr;
  OperationPtr _iconLoad;
  OperationPtr _discountLabelLoad;
  Handle<Object> _discountLabel;
};

}  // namespace bw

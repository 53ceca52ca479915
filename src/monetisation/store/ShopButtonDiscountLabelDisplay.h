// The visible discount's label on the shop's HUD button: it changes only when the visible discount's style does,
// and goes when no styled discount runs.
#pragma once
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "monetisation/store/DiscountsStylesheet.h"
#include "monetisation/store/InAppPurchasesModule.h"

namespace bw {

class ShopButtonDiscountLabelDisplay : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_inAppPurchasesModule", _inAppPurchasesModule);
    fields.Required("_labelSlot", _labelSlot);
    fields.Required("_discountsStylesheet", _discountsStylesheet);
  }
  Object* CurrentPanel() const { return _currentPanel.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void UpdateLabel();
  void ReleaseLabel();

  AssetRef<InAppPurchasesModule> _inAppPurchasesModule;
  Ref<Object> _labelSlot;
  AssetRef<DiscountsStylesheet> _discountsStylesheet;
  const DiscountStyle* _currentDiscountStyle = nullptr;
  Handle<Object> _currentPanel;
  OperationPtr _labelLoad;
  Subscription _init, _begin, _end;
};

}  // namespace bw

// Placing and replacing the shop button's discount label as discounts begin and end.
#include "monetisation/store/ShopButtonDiscountLabelDisplay.h"

#include "engine/scene/Engine.h"
#include "monetisation/store/InAppPurchasesDiscountsController.h"

namespace bw {

// Shows, in one slot on the shop button, the label template of the discount style active now.
// Start waits for the purchases module; Initialize then draws the label once and follows the begin
// and end events of discounts. UpdateLabel compares the active style with the one it handled last
// and starts an asynchronous load when they differ, while ReleaseLabel clears both a load under
// way and a label already shown.
BW_COMPONENT(ShopButtonDiscountLabelDisplay, "ShopButtonDiscountLabelDisplay");

void ShopButtonDiscountLabelDisplay::Start() {
  _inAppPurchasesModule->WhenInitialized(*this, _init, [this] { Initialize(); });
}

void ShopButtonDiscountLabelDisplay::Initialize() {
  UpdateLabel();
  InAppPurchasesDiscountsController* discounts = _inAppPurchasesModule->DiscountsController();
  if (!discounts) return;
  // Dropping earlier subscriptions first keeps a second run from calling UpdateLabel twice for one
  // event.
  _begin.Remove();
  _end.Remove();
  _begin = discounts->OnDiscountBegin.Subscribe(*this, [this](DiscountController&) { UpdateLabel(); });
  _end = discounts->OnDiscountEnd.Subscribe(*this, [this](DiscountController&) { UpdateLabel(); });
}

void ShopButtonDiscountLabelDisplay::UpdateLabel() {
  InAppPurchasesDiscountsController* discounts = _inAppPurchasesModule->DiscountsController();
  InAppPurchasesSettings* settings = _inAppPurchasesModule->Settings();
  const DiscountStyle* style = discounts && settings ? _discountsStylesheet->GetActiveStyle(
                                                           discounts->GetCurrentDiscounts(), settings->Discounts())
                                                     : nullptr;
  // A missing controller, missing settings, no active style or a style without a template key all
  // end here, with the slot emptied.
  if (!style || style->ShopButtonLabelTemplateKey().empty()) {
    ReleaseLabel();
  } else if (style != _currentDiscountStyle) {
    // The old load is cancelled before the new one starts, so a late instance of the previous
    // style does not land beside the new label.
    ReleaseLabel();
    _labelLoad = GetEngine().Service<AssetsHelper>().Instantiate<Component>(*this, style->ShopButtonLabelTemplateKey(),
                                                                            _labelSlot.Get(), [this](Component* made) {
                                                                              _labelLoad.reset();
                                                                              if (!made) return;
                                                                              Object* label = &made->GetObject();
                                                                              // Sized to the slot, whatever size the
                                                                              // template was written at.
                                                                              label->SetAnchors({0, 0}, {1, 1});
                                                                              label->SetSizeDelta({0, 0});
                                                                              label->SetAnchoredPosition({0, 0});
                                                                              _currentPanel.Reset(label);
                                                                            });
  }
  // Null is remembered too: when style A ends and later returns, the sequence A, null, A makes the
  // last step a change, and the label is loaded again.
  _currentDiscountStyle = style;
}

void ShopButtonDiscountLabelDisplay::ReleaseLabel() {
  if (_labelLoad) _labelLoad->Cancel();
  _labelLoad.reset();
  if (Object* label = _currentPanel.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(label);
  _currentPanel.Reset();
}

void ShopButtonDiscountLabelDisplay::OnDestroy() {
  _init.Remove();
  _begin.Remove();
  _end.Remove();
  if (_labelLoad) _labelLoad->Cancel();
}

}  // namespace bw

// The purchase confirmation.
#include "monetisation/purchase/ConfirmPurchaseView.h"

#include "engine/scene/Object.h"

namespace bw {

// Opens the confirmation from a purchasable item or from a plain icon with ready texts. Either way
// the view waits for its screen, and the screen refuses if it is already visible, starts loading
// an icon panel, fills the texts and opens. The panel is delivered through a callback, so the
// popup does not wait for it. A confirm press goes from the screen's OnConfirm to the view's, and
// nothing here closes the popup in answer. When the screen is destroyed it releases the panel it
// received, or cancels the load still running.
BW_COMPONENT(ConfirmPurchaseScreen, "ConfirmPurchaseScreen");
BW_COMPONENT(ConfirmPurchaseView, "ConfirmPurchaseView");
BW_COMPONENT(DefaultVirtualPurchasableIconPanel, "DefaultVirtualPurchasableIconPanel");
BW_REGISTER_TYPE(IVirtualPurchasableViewModel, DefaultVirtualPurchasableViewModel,
                 "DefaultVirtualPurchasableViewModel");
BW_REGISTER_TYPE(Asset, VirtualPurchasableViewModelStyleSheet, "VirtualPurchasableViewModelStyleSheet");

void DefaultVirtualPurchasableIconPanel::Setup(IVirtualPurchasable& item) {
  // Kept because Dispose needs the operation to release what the item loaded into the image.
  _assetLoadOperation = item.SetIcon(*_image);
}

// Records no load operation, so for a panel filled only this way Dispose returns at once and
// leaves the sprite alone.
void DefaultVirtualPurchasableIconPanel::Setup(Sprite* sprite) { _image->SetSprite(sprite); }

void DefaultVirtualPurchasableIconPanel::Dispose() {
  if (!_assetLoadOperation) return;
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_assetLoadOperation);
  // Emptied so that a second Dispose finds nothing to release.
  _assetLoadOperation.reset();
}

void ConfirmPurchaseScreen::Describe(Fields& fields) {
  PopupScreen::Describe(fields);
  fields("_nameText", _nameText);
  fields("_contentText", _contentText);
  fields("_confirmButtonText", _confirmButtonText);
  fields("_purchaseIconSlot", _purchaseIconSlot);
  fields("_virtualPurchasableViewModelStyleSheet", _virtualPurchasableViewModelStyleSheet);
  fields.Action("Confirm", [this] { Confirm(); });
}

void ConfirmPurchaseScreen::SetTexts(const std::string& name, const std::string& description,
                                     const std::string& price) {
  if (_nameText) _nameText->SetText(name);
  if (_contentText) _contentText->SetText(description);
  if (_confirmButtonText) _confirmButtonText->SetText(price);
}

void ConfirmPurchaseScreen::LoadIconPanel(const std::string& address,
                                          std::function<void(VirtualPurchasableIconPanel&)> setup) {
  auto& helper = GetEngine().Service<AssetsHelper>();
  // Without a style sheet the address is empty: the popup still opens, with its texts but no icon
  // panel.
  if (address.empty()) return;
  // A layout without an icon slot gets the panel under the screen's own object.
  _iconPanelLoadOperation = helper.Instantiate<VirtualPurchasableIconPanel>(
      *this, address, _purchaseIconSlot ? _purchaseIconSlot.Get() : &GetObject(),
      [this, setup](VirtualPurchasableIconPanel* panel) {
        if (!panel) return;
        setup(*panel);
        _iconPanel.Reset(panel);
      });
}

bool ConfirmPurchaseScreen::Show(IVirtualPurchasable& item, const std::string& description) {
  // Tested before any load or text change, so a request made while the popup is up leaves its
  // present content as it is.
  if (IsVisible()) return false;
  // An item without a view model cannot be shown: the lookup fails before anything opens.
  const std::string address = _virtualPurchasableViewModelStyleSheet
                                  ? _virtualPurchasableViewModelStyleSheet->GetViewModel(item).GetIconPanelKey(item)
                                  : std::string();
  // Only the pointer is kept for the panel's callback, so the item must live until the panel has
  // arrived.
  IVirtualPurchasable* target = &item;
  LoadIconPanel(address, [target](VirtualPurchasableIconPanel& panel) { panel.Setup(*target); });
  SetTexts(item.Name(), description, item.PriceString());
  return Show();
}

bool ConfirmPurchaseScreen::Show(Sprite* icon, const std::string& name, const std::string& description,
                                 const std::string& priceString) {
  if (IsVisible()) return false;
  Handle<Sprite> sprite(icon);
  LoadIconPanel("DefaultVirtualPurchasableIconPanel", [sprite](VirtualPurchasableIconPanel& panel) {
    // The plain sprite overload exists only on the default panel, not on its base, hence the cast;
    // a panel of another type is kept but gets no setup.
    if (auto* plain = dynamic_cast<DefaultVirtualPurchasableIconPanel*>(&panel)) plain->Setup(sprite.Get());
  });
  SetTexts(name, description, priceString);
  return Show();
}

void ConfirmPurchaseScreen::Confirm() {
  // Set before the event, so a listener that hides the popup from within OnConfirm already finds
  // the close sound turned off.
  _confirmed = true;
  OnConfirm.Raise();
}

// The texts are emptied once the hide animation is over, so they do not vanish while the popup is
// still in sight.
void ConfirmPurchaseScreen::OnHideAnimationEnd() { SetTexts("", "", ""); }

void ConfirmPurchaseScreen::OnDestroy() {
  // The panel lets go of what it loaded before its instance goes.
  if (_iconPanel) {
    _iconPanel->Dispose();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&_iconPanel->GetObject());
  } else if (_iconPanelLoadOperation && !_iconPanelLoadOperation->Completed()) {
    // No panel has been delivered yet, so there is only the load itself to stop.
    _iconPanelLoadOperation->Cancel();
  }
}

void ConfirmPurchaseView::InitializeScreen(ConfirmPurchaseScreen& screen) {
  View::InitializeScreen(screen);
  screen.OnConfirm.Subscribe(*this, [this] { OnConfirm.Raise(); });
}

void ConfirmPurchaseView::Show(IVirtualPurchasable& item, const std::string& description) {
  // The item has to outlive the wait for the screen as well as the later icon load.
  IVirtualPurchasable* target = &item;
  ExecuteWhenScreenIsCreate([this, target, description] {
    // The confirmation does not hold the camera.
    if (Screen() && Screen()->Show(*target, description)) OnScreenShown(ViewManager::EScreen::ConfirmPurchase, false);
  });
}

void ConfirmPurchaseView::Show(Sprite* icon, const std::string& name, const std::string& description,
                               const std::string& priceString) {
  Handle<Sprite> sprite(icon);
  ExecuteWhenScreenIsCreate([this, sprite, name, description, priceString] {
    if (Screen() && Screen()->Show(sprite.Get(), name, description, priceString))
      OnScreenShown(ViewManager::EScreen::ConfirmPurchase, false);
  });
}

void ConfirmPurchaseView::Hide() {
  if (Screen()) Screen()->Hide();
}

}  // namespace bw

// ConfirmPurchaseView and ConfirmPurchaseScreen: the popup that asks before hard currency is spent. It pays
// nothing itself: the caller listens to OnConfirm, buys, and hides it.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

// Sets out how something for sale gets its picture and texts into the popup. An item supplies its
// name, its price and a way to load its icon; the style sheet finds the view model for that item,
// and the view model's key says which icon panel to instantiate. The panel then draws the item and
// holds the load until it is disposed. The screen ties these together for one showing, while the
// view opens it and passes its confirmation on.
class ConfirmPurchaseView;

// What can be confirmed this way (time jumps, manager chests).
class IVirtualPurchasable {
 public:
  virtual ~IVirtualPurchasable() = default;
  virtual std::string NameTerm() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string PriceString() const = 0;
  // Returns the load operation so that the panel can release the icon later; a null one leaves
  // Dispose with nothing to do.
  virtual OperationPtr SetIcon(Image& image) = 0;
};

// Dispose has to run before the panel's instance is released, as the screen does when it is
// destroyed.
class VirtualPurchasableIconPanel : public UiBehaviour {
 public:
  virtual void Setup(IVirtualPurchasable& item) = 0;
  virtual void Dispose() = 0;
};

class DefaultVirtualPurchasableIconPanel : public VirtualPurchasableIconPanel {
 public:
  // Required, which is why both Setup overloads use the image without testing it.
  void Describe(Fields& fields) override { fields.Required("_image", _image); }
  void Setup(IVirtualPurchasable& item) override;
  void Setup(Sprite* sprite);
  void Dispose() override;

 private:
  Ref<Image> _image;
  OperationPtr _assetLoadOperation;
};

class IVirtualPurchasableViewModel : public Describable {
 public:
  virtual std::string GetIconPanelKey(IVirtualPurchasable& item) = 0;
};

class DefaultVirtualPurchasableViewModel : public IVirtualPurchasableViewModel {
 public:
  void Describe(Fields& fields) override { fields("_iconPanelKey", _iconPanelKey); }
  // The item is ignored: all items that resolve to this view model share one panel key.
  std::string GetIconPanelKey(IVirtualPurchasable&) override { return _iconPanelKey; }

 private:
  std::string _iconPanelKey;
};

// Adds only the pair of types; the lookup from an item to its view model is inherited.
class VirtualPurchasableViewModelStyleSheet
    : public ViewModelStylesheet<IVirtualPurchasableViewModel, IVirtualPurchasable> {};

class ConfirmPurchaseScreen : public PopupScreen {
 public:
  void Describe(Fields& fields) override;
  // Both overloads return false when the popup is already visible, and the view reports the screen
  // as shown only on true.
  bool Show(IVirtualPurchasable& item, const std::string& description);
  bool Show(Sprite* icon, const std::string& name, const std::string& description, const std::string& priceString);
  using PopupScreen::Show;
  void Confirm();
  bool Confirmed() const { return _confirmed; }
  Event<> OnConfirm;

 protected:
  // Closing is silent after a confirmation; the sound is kept for a popup dismissed without one.
  bool PlaysCloseSound() const override { return _playSounds && !_confirmed; }
  void OnHideAnimationEnd() override;
  void OnDestroy() override;

 private:
  void SetTexts(const std::string& name, const std::string& description, const std::string& price);
  void LoadIconPanel(const std::string& address, std::function<void(VirtualPurchasableIconPanel&)> setup);

  Ref<Text> _nameText, _contentText, _confirmButtonText;
  Ref<Object> _purchaseIconSlot;
  AssetRef<VirtualPurchasableViewModelStyleSheet> _virtualPurchasableViewModelStyleSheet;
  bool _confirmed = false;
  // Empty until the load delivers. OnDestroy looks here first and turns to the load operation only
  // when no panel has come.
  Handle<VirtualPurchasableIconPanel> _iconPanel;
  OperationPtr _iconPanelLoadOperation;
};

class ConfirmPurchaseView : public View<ConfirmPurchaseScreen> {
 public:
  void Show(IVirtualPurchasable& item, const std::string& description);
  void Show(Sprite* icon, const std::string& name, const std::string& description, const std::string& priceString);
  void Hide();
  // Kept on the view, so they reach every screen instance.
  Event<> OnConfirm;

 protected:
  void InitializeScreen(ConfirmPurchaseScreen& screen) override;
};

}  // namespace bw

// The bridge panel: its sprite by location, its price and affordability, the purchase and the unlocked look.
#include "production/bridge/BridgePanel.h"

#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/format/NumberCulture.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/bridge/BridgeController.h"

namespace bw {

// Shows the bridge as locked or bought and turns a button press into a purchase. Setup waits until
// the bridge module is initialised; a locked bridge then gets its price text and the subscriptions
// that keep the text and the button's grey state current. The purchase itself is left to the
// controller, whose unlock event switches the panel to its bought look and widens the camera's
// range.
BW_COMPONENT(BridgePanel, "BridgePanel");

void BridgePanel::Describe(Fields& f) {
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_bridgeModule", _bridgeModule);
  f.Required("_cameraDrag", _cameraDrag);
  f.Required("_localizationParams", _localizationParams);
  f.Required("_purchaseButton", _purchaseButton);
  f.Required("_cannotBuyTooltip", _cannotBuyTooltip);
  f.Required("_bridgeGraphic", _bridgeGraphic);
  f.Required("_lastBackground", _lastBackground);
  f("_lockedAlpha", _lockedAlpha);
  f("_hudBottomInset", _hudBottomInset);
  f.Required("_priceViewModelStylesheet", _priceViewModelStylesheet);
  f.Action("Press", [this] { Press(); });
  f.Action("Purchase", [this] { Purchase(); });
  f.Action("ShowNotEnoughCurrency", [this] { ShowNotEnoughCurrency(); });
}

BridgeController* BridgePanel::Controller() const {
  auto* module = _bridgeModule.Get();
  return module ? module->Controller() : nullptr;
}

CurrencyPrice* BridgePanel::Price() const {
  auto* module = _bridgeModule.Get();
  auto* settings = module ? module->Settings() : nullptr;
  return settings ? settings->Price() : nullptr;
}

// A missing price, or one that is not a currency price, counts as unaffordable.
bool BridgePanel::CanPay() const {
  auto* price = Price();
  return price && price->CanPay();
}

void BridgePanel::Start() {
  auto* module = _bridgeModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Initialize(); });
}

void BridgePanel::Initialize() {
  auto* controller = Controller();
  auto* price = Price();
  if (!controller || !price) return;
  auto* locations = _multiManagementModule.Get();
  auto* locationsController = locations ? locations->Controller() : nullptr;
  auto* location = locationsController ? locationsController->CurrentLocation() : nullptr;
  // The sprite's address is built from the location's view key: a key of "harbour" asks for
  // "harbour/Bridge". Without a current location the graphic keeps the sprite it has.
  if (location && _bridgeGraphic)
    _spriteLoad = GetEngine().Service<AssetsHelper>().SetSprite(
        *this, location->ViewKey() + "/Bridge", _bridgeGraphic.Get(), SetSpriteDisableMode::WholeObject);
  // A bridge already bought needs no price text or subscriptions, so setup ends here.
  if (controller->Unlocked()) return ApplyUnlockedLook();
  _purchaseButton->SetActive(true);
  _bridgeGraphic->SetColor(Color{1, 1, 1, _lockedAlpha});
  // The price subscriptions go first, so a later currency or culture change no longer touches the
  // button and text of a bought bridge. This runs inside the controller's Purchase(), before that
  // call returns.
  _unlock = controller->OnUnlock.Subscribe(*this, [this] {
    _canPayChange.Remove();
    _culture.Remove();
    _unlock.Remove();
    ApplyUnlockedLook();
  });
  ShowCost();
  _culture = GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] { ShowCost(); });
  _canPayChange = price->SubscribeCanPayChange(*this, [this](IPrice&, bool) { RefreshCanPay(); });
  RefreshCanPay();
}

void BridgePanel::ShowCost() {
  auto* price = Price();
  if (auto* stylesheet = _priceViewModelStylesheet.Get(); price && stylesheet && _localizationParams)
    _localizationParams->SetParameter("COST", stylesheet->GetViewModel(*price).GetPriceString(*price, *stylesheet));
}

void BridgePanel::RefreshCanPay() {
  // A button that cannot buy stays pressable, so a press can say what is short; it only looks grey.
  if (auto* image = _purchaseButton ? _purchaseButton->GetComponent<Image>() : nullptr) image->SetGrey(!CanPay());
}

void BridgePanel::Press() {
  auto* controller = Controller();
  if (!controller || controller->Unlocked()) return;
  CanPay() ? Purchase() : ShowNotEnoughCurrency();
}

void BridgePanel::Purchase() {
  auto* controller = Controller();
  auto* price = Price();
  // Purchase is also bound as an action of its own, so it cannot rely on the check in Press. The
  // controller does not test its flag before paying, which makes this check the one that prevents
  // a second payment.
  if (!controller || !price || controller->Unlocked()) return;
  // Amount and currency are taken before the purchase and used for the counter only after it has
  // gone through.
  const double amount = price->Ammount();
  CurrencyController* currency = price->Currency();
  controller->Purchase();
  // Only a purchase that went through takes the coins off the counter.
  if (!controller->Unlocked()) return;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayUnlockSfx();
  if (auto* counter = currency ? CurrencyView::Of(GetEngine(), currency->Model()) : nullptr) counter->Substract(amount);
}

void BridgePanel::ShowNotEnoughCurrency() {
  auto* price = Price();
  CurrencyController* currency = price ? price->Currency() : nullptr;
  if (!currency) return;
  std::vector<const CurrencyStyle*> styles;
  if (currency->Model()) styles.push_back(currency->Model()->GetCurrencyStyle());
  _cannotBuyTooltip->ShowNotEnoughCurrency(styles);
}

void BridgePanel::ApplyUnlockedLook() {
  _purchaseButton->SetActive(false);
  _bridgeGraphic->SetColor(Color{1, 1, 1, 1});
  auto* camera = _cameraDrag.Get();
  auto* background = _lastBackground.Get();
  if (!camera || !background) return;
  Rect bounds;
  // Without drawn bounds the position is taken as the background's centre: a y of 2 and a height
  // of 10 give a bottom of -3. An inset of 1.5 then sets the camera's minimum to -4.5.
  const float bottom = background->DrawBounds(bounds)
                           ? bounds.min.y
                           : background->GetObject().Position().y - background->WorldSize().y * 0.5f;
  camera->SetMinPosition(bottom - _hudBottomInset);
}

void BridgePanel::OnDestroy() {
  // Clearing the pointer after the release keeps the same operation from being released twice.
  if (_spriteLoad) {
    GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_spriteLoad);
    _spriteLoad.reset();
  }
  _initialize.Remove();
  _unlock.Remove();
  _canPayChange.Remove();
}

}  // namespace bw

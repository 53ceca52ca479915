// A deal's shop panel: its texts, its purchase and its leaving the shop once the deal is no longer active.
#include "shop/DealPanel.h"

#include "engine/scene/Engine.h"
#include "monetisation/deals/Deal.h"
#include "monetisation/deals/DealPurchasedView.h"
#include "monetisation/deals/DealView.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "shop/ShopView.h"

namespace bw {

// Shows one deal in the shop, opens its popup, starts its purchase and removes the panel when the
// deal ends. Setup subscribes to the deal and takes the price state that both the popup and
// Purchase use later. The panel leaves through the shop screen, either when the deal turns
// inactive or when the popup closes on a deal that is no longer active.
BW_COMPONENT(DealPanel, "DealPanel");

void DealPanel::Describe(Fields& fields) {
  fields("_titleTextLocalize", _titleTextLocalize);
  fields("_purchaseButton", _purchaseButton);
  fields("_priceText", _priceText);
  fields("_discountedPriceText", _discountedPriceText);
  fields("_timeLeftContainer", _timeLeftContainer);
  fields("_timeLeftText", _timeLeftText);
  fields("_priceViewModelStylesheet", _priceViewModelStylesheet);
  fields.Action("ShowDeal", [this] { ShowDeal(); });
  fields.Action("Purchase", [this] { Purchase(); });
}

namespace {
// Empty types that key the three events apart; two of them carry the same argument and could not
// be told apart by signature.
struct DealPanelCanPurchaseEvent {};
struct DealPanelInteractEvent {};
struct DealPanelPurchaseEvent {};
}  // namespace

Event<DealController&>& DealPanel::OnCanPurchase(Engine& engine) {
  return engine.ClassEvent<DealPanelCanPurchaseEvent, DealController&>();
}

Event<DealController&>& DealPanel::OnInteract(Engine& engine) {
  return engine.ClassEvent<DealPanelInteractEvent, DealController&>();
}

Event<DealController&, IRewardController&>& DealPanel::OnPurchase(Engine& engine) {
  return engine.ClassEvent<DealPanelPurchaseEvent, DealController&, IRewardController&>();
}

void DealPanel::Setup(ShopScreen& screen, DealController& deal) {
  _screen.Reset(&screen);
  _dealController.Reset(&deal);
  Deal& model = deal.Model();
  if (_titleTextLocalize) _titleTextLocalize->SetTerm(model.TitleTerm());
  if (IPrice* price = deal.Price()) {
    // Taken once and shared, so the text, the popup and the purchase work from the same state. A
    // deal without a price leaves it null, and Purchase then does nothing.
    _priceState = std::shared_ptr<IPriceState>(price->GetState());
    // The plain price string stands unless the stylesheet has a view model for this kind of price.
    std::string text = price->PriceString();
    if (auto* sheet = _priceViewModelStylesheet.Get(); sheet && sheet->HasViewModel(*price))
      text = sheet->GetViewModel(*price).GetPriceString(*price, *_priceState, *sheet);
    ShowPriceText(text, _priceText.Get(), _discountedPriceText.Get());
  }
  const bool timed = model.HasActiveTimer();
  if (_timeLeftContainer) _timeLeftContainer->SetActive(timed);
  if (timed) {
    // Written once right away, so the text does not wait for the first tick of the 0.1 second
    // timer.
    RefreshTime();
    _timeRoutine = GetEngine().Service<Routines>().Every(
        *this, 0.1, [this] { RefreshTime(); }, TimeKind::Real);
  }
  _inactive = deal.OnInactive.Subscribe(*this, [this](DealController&) { Hide(); });
  OnCanPurchase(GetEngine()).Raise(deal);
}

void DealPanel::RefreshTime() {
  DealController* deal = _dealController.Get();
  // The routine stops itself once the deal is gone or there is no text to write.
  if (!deal || !_timeLeftText) return _timeRoutine.Stop();
  _timeLeftText->SetText(DealScreen::TimeText(GetEngine(), *deal));
}

void DealPanel::ShowDeal() {
  ShopScreen* screen = _screen.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  DealView* dealView = view ? view->GetDealView() : nullptr;
  DealController* deal = _dealController.Get();
  if (!screen || !screen->IsVisible() || !dealView || !deal) return;
  dealView->Show(*deal, _priceState);
  OnInteract(GetEngine()).Raise(*deal);
  // Each opening replaces the earlier listener, so one closing of the popup is handled once.
  _popupHide.Remove();
  _popupHide = dealView->OnHide.Subscribe(*this, [this] {
    _popupHide.Remove();
    // The deal is looked up again because it may have ended, or gone, while the popup was open.
    DealController* shown = _dealController.Get();
    if (!shown || !shown->IsActive()) Hide();
  });
}

void DealPanel::Purchase() {
  ShopScreen* screen = _screen.Get();
  DealController* deal = _dealController.Get();
  if (!screen || !screen->IsVisible() || !deal || !_priceState) return;
  // One listener however often the button is tapped: one payment opens one thanks.
  if (!_purchase.Active()) _purchase = deal->OnPurchase.Subscribe(*this, &DealPanel::OnPurchased);
  // The listener is in place before this call, so an answer given during it is heard.
  deal->Purchase(*_priceState);
}

void DealPanel::OnPurchased(DealController& deal, std::shared_ptr<IRewardController> reward) {
  // A deal that ended with this purchase disables the button and stops listening; one that can be
  // bought again keeps its listener and announces itself once more.
  if (!deal.IsActive()) {
    if (_purchaseButton) _purchaseButton->SetInteractable(false);
    _purchase.Remove();
  } else {
    OnCanPurchase(GetEngine()).Raise(deal);
  }
  ShopScreen* screen = _screen.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  // The thanks are shown even without a reward, while the purchase event below needs one to pass
  // by reference.
  if (auto* purchased = view ? view->GetDealPurchasedView() : nullptr) purchased->Show(deal.Model(), reward);
  if (reward) OnPurchase(GetEngine()).Raise(deal, *reward);
}

void DealPanel::Hide() {
  if (ShopScreen* screen = _screen.Get()) screen->RemoveDeal(*this);
}

// Leaves _purchase and _popupHide in place, so a payment's answer or the popup's closing can still
// reach the panel until OnDestroy drops them.
void DealPanel::Dispose() {
  _timeRoutine.Stop();
  _inactive.Remove();
}

void DealPanel::OnDestroy() {
  Dispose();
  _purchase.Remove();
  _popupHide.Remove();
}

}  // namespace bw

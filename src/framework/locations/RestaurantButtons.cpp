// Buying and travelling from the restaurant scene.
#include "framework/locations/RestaurantButtons.h"

namespace bw {

BW_COMPONENT(PurchaseNextRestaurantButton, "PurchaseNextRestaurantButton");
BW_COMPONENT(GoToNextUnlockedRestaurantButton, "GoToNextUnlockedRestaurantButton");
BW_COMPONENT(GoToPreviousRestaurantButton, "GoToPreviousRestaurantButton");

void RestaurantButton::Describe(Fields& fields) {
  fields.Required("_modulesManager", _modulesManager);
  fields.Required("_multiManagementModule", _multiManagementModule);
}

void RestaurantButton::Start() {
  if (ModulesManager* manager = _modulesManager.Get()) _loadComplete = manager->WhenLoaded(*this, [this] { Setup(); });
}

MultiManagementController* RestaurantButton::Controller() const {
  auto* module = _multiManagementModule.Get();
  return module ? module->Controller() : nullptr;
}

// --- purchase

void PurchaseNextRestaurantButton::Describe(Fields& fields) {
  RestaurantButton::Describe(fields);
  fields.Required("_notEnoughCurrencyTooltip", _notEnoughCurrencyTooltip);
  fields.Action("OnClickButton", [this] { OnClickButton(); });
  fields.Action("ShowNotEnoughCurrencies", [this] { ShowNotEnoughCurrencies(); });
}

bool PurchaseNextRestaurantButton::NextOwned() const {
  auto* c = Controller();
  return c && c->UnlockedLocation(c->GetNextLocationIndex());
}

void PurchaseNextRestaurantButton::Setup() {
  auto* c = Controller();
  const auto* next = c ? c->GetNextLocation() : nullptr;
  if (!next) return;
  IPurchasePrice* price = next->Price();
  if (auto* view = View()) {
    view->ShowCost(!NextOwned(), price && !NextOwned() ? price->PriceString() : std::string());
    view->SetLocationTerm(next->ViewKey());
  }
  StopWatchingPrice();
  if (price) {
    _watchedPrice = price;
    _canPay = price->OnCanPayChange.Subscribe(*this, [this](IPurchasePrice&, bool) { Refresh(); });
  }
  Refresh();
}

void PurchaseNextRestaurantButton::StopWatchingPrice() {
  // Only the price that was subscribed to, and only once: the next location's price may have changed since.
  _canPay.Remove();
  _watchedPrice = nullptr;
}

void PurchaseNextRestaurantButton::Refresh() {
  auto* view = View();
  if (!view) return;
  view->SetEnabled(NextOwned() || (_watchedPrice && _watchedPrice->CanPay()));
}

void PurchaseNextRestaurantButton::OnClickButton() {
  auto* c = Controller();
  if (!c || GetEngine().Service<ScenesManager>().IsChanging()) return;
  if (!NextOwned()) {
    if (!_watchedPrice || !_watchedPrice->CanPay() || !c->TryBuyNextLocation()) return;
    StopWatchingPrice();
    if (auto* view = View()) view->ShowCost(false, {});
  }
  c->TryGoToNextLocation();
}

void PurchaseNextRestaurantButton::ShowNotEnoughCurrencies() {
  if (_watchedPrice)
    if (auto* tooltip = TooltipOn(_notEnoughCurrencyTooltip)) tooltip->ShowNotEnoughCurrency(*_watchedPrice);
}

// --- next owned

void GoToNextUnlockedRestaurantButton::Describe(Fields& fields) {
  RestaurantButton::Describe(fields);
  fields.Required("_cannotBuyTooltip", _cannotBuyTooltip);
  fields.Action("GoToNextUnlockedRestaurant", [this] { GoToNextUnlockedRestaurant(); });
  fields.Action("ShowCannotBuyWarning", [this] { ShowCannotBuyWarning(); });
}

void GoToNextUnlockedRestaurantButton::Setup() {
  auto* c = Controller();
  if (!c) return;
  if (c->LastUnlockedIndex() > 0) {
    if (auto* view = View()) view->SetEnabled(true);
    return;
  }
  if (auto* view = View()) view->SetEnabled(false);
  _bought = c->OnBuyNewLocation.Subscribe(*this, [this](int) {
    _bought.Remove();
    if (auto* view = View()) view->SetEnabled(true);
  });
}

void GoToNextUnlockedRestaurantButton::GoToNextUnlockedRestaurant() {
  if (auto* c = Controller()) c->GoToLocation(c->GetNextUnlockedLocationIndex());
}

void GoToNextUnlockedRestaurantButton::ShowCannotBuyWarning() {
  auto* c = Controller();
  const auto* next = c ? c->GetNextLocation() : nullptr;
  if (next)
    if (auto* tooltip = TooltipOn(_cannotBuyTooltip)) tooltip->ShowCannotChangeRestaurant(*next);
}

// --- previous

void GoToPreviousRestaurantButton::Describe(Fields& fields) {
  RestaurantButton::Describe(fields);
  fields.Required("_cannotGoBackTooltip", _cannotGoBackTooltip);
  fields.Action("GoToPreviousRestaurant", [this] { GoToPreviousRestaurant(); });
  fields.Action("ShowCannotGoBackWarning", [this] { ShowCannotGoBackWarning(); });
}

bool GoToPreviousRestaurantButton::HasPrevious() const {
  auto* c = Controller();
  return c && c->GetPreviousLocation() && c->GetPreviousIndex() != c->CurrentLocationIndex();
}

void GoToPreviousRestaurantButton::Setup() {
  Refresh();
  if (HasPrevious()) return;
  if (auto* c = Controller())
    _bought = c->OnBuyNewLocation.Subscribe(*this, [this](int) {
      _bought.Remove();
      Refresh();
    });
}

void GoToPreviousRestaurantButton::Refresh() {
  auto* view = View();
  if (!view) return;
  view->SetEnabled(HasPrevious());
  // The first restaurant alone shows the button's own word rather than its own name.
  if (HasPrevious()) view->SetLocationTerm(Controller()->GetPreviousLocation()->ViewKey());
}

void GoToPreviousRestaurantButton::GoToPreviousRestaurant() {
  if (!HasPrevious()) return;
  if (auto* c = Controller()) c->GoToLocation(c->GetPreviousIndex());
}

void GoToPreviousRestaurantButton::ShowCannotGoBackWarning() {
  auto* c = Controller();
  const auto* next = c ? c->GetNextLocation() : nullptr;
  if (next)
    if (auto* tooltip = TooltipOn(_cannotGoBackTooltip)) tooltip->ShowCannotChangeRestaurant(*next);
}

}  // namespace bw

// Buying and travelling from the restaurant scene.
#include "framework/locations/RestaurantButtons.h"

#include "framework/format/NumberCulture.h"

namespace bw {

// Turns the controller's indices into what each travel button shows and where it leads. Every
// button waits for the module list, then its Setup reads the controller and subscribes to what can
// change its state, and Refresh redraws the view. Clicks go back to the controller, which makes
// the final decision on buying or travelling. The visibility rules are tuned against each other so
// that two buttons do not offer the same trip.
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

// Compares positions in the list, not roles: from restaurant 2 of 0 to 2, the next one is 0 and
// the arrow points back. A target equal to the current one counts as onward.
void RestaurantButton::ShowWayTo(int target) const {
  auto* c = Controller();
  if (auto* view = View(); c && view)
    view->SetWay(target < c->CurrentLocationIndex() ? TravelWay::Back : TravelWay::On);
}

// --- purchase

void PurchaseNextRestaurantButton::Describe(Fields& fields) {
  RestaurantButton::Describe(fields);
  fields.Required("_notEnoughCurrencyTooltip", _notEnoughCurrencyTooltip);
  fields.Action("OnClickButton", [this] { OnClickButton(); });
  fields.Action("ShowNotEnoughCurrencies", [this] { ShowNotEnoughCurrencies(); });
}

// The next restaurant is unowned only when the player stands in the last one bought. It is then
// exactly the one TryBuyNextLocation sells, so the price shown is the price paid.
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
  ShowWayTo(c->GetNextLocationIndex());
  // Setup runs again on each culture change, so the old subscriptions go before new ones are made;
  // otherwise they would pile up.
  StopWatchingPrice();
  // The price is written again in the decimals of a newly chosen language.
  _culture.Remove();
  _culture = GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] { Setup(); });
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
  // With no price to watch, only an owned restaurant enables the button.
  view->SetEnabled(NextOwned() || (_watchedPrice && _watchedPrice->CanPay()));
}

void PurchaseNextRestaurantButton::OnClickButton() {
  auto* c = Controller();
  if (!c || GetEngine().Service<ScenesManager>().IsChanging()) return;
  if (!NextOwned()) {
    // Affordability is checked again at the click, and any refusal ends it before travelling. The
    // price is still watched during the purchase, but a Refresh then keeps the button enabled
    // because the index has already risen.
    if (!_watchedPrice || !_watchedPrice->CanPay() || !c->TryBuyNextLocation()) return;
    StopWatchingPrice();
    if (auto* view = View()) view->ShowCost(false, {});
  }
  // One tap both buys and travels. If the trip is refused, the purchase stands and the next tap
  // only travels.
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
  Refresh();
  // Just the step from one owned restaurant to two needs watching here, so the subscription ends
  // with the first purchase.
  if (c->LastUnlockedIndex() > 0) return;
  _bought = c->OnBuyNewLocation.Subscribe(*this, [this](int) {
    _bought.Remove();
    Refresh();
  });
}

void GoToNextUnlockedRestaurantButton::Refresh() {
  auto* c = Controller();
  auto* view = View();
  if (!c || !view) return;
  const bool any = c->LastUnlockedIndex() > 0;
  view->SetEnabled(any);
  const int target = c->GetNextUnlockedLocationIndex();
  if (const auto* location = c->Location(target); any && location) view->SetLocationTerm(location->ViewKey());
  ShowWayTo(target);
  // The previous and the next buttons already lead to their own restaurants; this one shows only for another.
  const bool repeats = target == c->GetPreviousIndex() ||
                       (target == c->GetNextLocationIndex() && c->UnlockedLocation(c->GetNextLocationIndex()));
  // In effect it shows in the newest owned restaurant, when at least three are owned and more are
  // for sale. With four locations and 0 to 2 bought, from 2 it leads to 0, while previous is 1 and
  // next is the unowned 3. From 1 it would lead to 2, as the next button does, so it hides.
  view->SetShown(any && target != c->CurrentLocationIndex() && !repeats);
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

// With one restaurant owned, the previous index wraps to the current one, which does not count as
// a way back.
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
  // From the first restaurant the way back is the way to the next one, which the next button already offers.
  auto* c = Controller();
  const int next = c->GetNextLocationIndex();
  // With 0 and 1 bought, from 0 both previous and next are 1, so this button hides. With 0 to 2
  // bought, previous is 2 and next is 1, so it stays.
  view->SetShown(HasPrevious() && !(c->GetPreviousIndex() == next && c->UnlockedLocation(next)));
  if (HasPrevious()) view->SetLocationTerm(Controller()->GetPreviousLocation()->ViewKey());
  ShowWayTo(c->GetPreviousIndex());
}

void GoToPreviousRestaurantButton::GoToPreviousRestaurant() {
  // Without this check a lone restaurant would ask to travel to itself, as Travel does not compare
  // the target with the current index.
  if (!HasPrevious()) return;
  if (auto* c = Controller()) c->GoToLocation(c->GetPreviousIndex());
}

// The bubble names the next restaurant, not a previous one: buying it is what opens a way back.
void GoToPreviousRestaurantButton::ShowCannotGoBackWarning() {
  auto* c = Controller();
  const auto* next = c ? c->GetNextLocation() : nullptr;
  if (next)
    if (auto* tooltip = TooltipOn(_cannotGoBackTooltip)) tooltip->ShowCannotChangeRestaurant(*next);
}

}  // namespace bw

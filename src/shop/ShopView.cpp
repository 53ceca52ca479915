// The shop view: each show makes a new screen, sets it up and pushes it on the stack with the camera held.
#include "shop/ShopView.h"

#include "engine/text/Localization.h"
#include "managers/FreeManagerContentPackModule.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerLevelUpView.h"
#include "managers/OpenChestView.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/deals/DealPurchasedView.h"
#include "monetisation/deals/DealView.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "monetisation/store/DiscountsStylesheet.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/screens/ShopLink.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "presentation/tooltip/Header.h"

namespace bw {

// Chooses the shop's template, opens the popup on request and keeps the state that has to outlast
// a single screen. InitializeScreen hands a new screen the visible discount; Show then records
// which scene objects are active before the screen turns them off. The screen reads that record in
// Hide and HideEnd clears it, so it must not be cleared any earlier. Other features reach the shop
// through ShopLink, which either opens it or scrolls the open one.
BW_COMPONENT(ShopView, "ShopView");

void ShopView::Describe(Fields& fields) {
  View<ShopScreen>::Describe(fields);
  fields("_defaultShopKey", _defaultShopKey);
  fields("_shopModule", _shopModule);
  fields("_inAppPurchasesModule", _inAppPurchasesModule);
  fields("_dealsModule", _dealsModule);
  fields("_managerContentPacksModule", _managerContentPacksModule);
  fields("_confirmPurchaseView", _confirmPurchaseView);
  fields("_dealView", _dealView);
  fields("_dealPurchasedView", _dealPurchasedView);
  fields("_notEnoughCurrencyTooltip", _notEnoughCurrencyTooltip);
  fields("_hardCurrencyView", _hardCurrencyView);
  fields("_managerLevelUpView", _managerLevelUpView);
  fields("_adView", _adView);
  fields("_openChestView", _openChestView);
  fields("_discountsStylesheet", _discountsStylesheet);
  fields("_freeManagersContentPacks", _freeManagersContentPacks);
  fields("_spinWheelModule", _spinWheelModule);
  fields("_spinWheelTicketsPanel", _spinWheelTicketsPanel);
  fields("_header", _header);
  fields("_objectsToDisable", _objectsToDisable);
}

// A style is looked up only when the stylesheet, the discounts controller and the store settings
// are all there. If one is missing, no style is active or its key is empty, the default template
// is used.
std::string ShopView::AssetKey() const {
  auto* sheet = _discountsStylesheet.Get();
  auto* store = _inAppPurchasesModule.Get();
  auto* discounts = store ? store->DiscountsController() : nullptr;
  if (sheet && discounts && store->Settings())
    if (const DiscountStyle* style =
            sheet->GetActiveStyle(discounts->GetCurrentDiscounts(), store->Settings()->Discounts());
        style && !style->ShopTemplateKey().empty())
      return style->ShopTemplateKey();
  return _defaultShopKey;
}

// Defined here because the conversion to the interface needs the full OpenChestView type, which
// the header only declares.
IManagerChestOpener* ShopView::ChestOpener() const { return _openChestView.Get(); }

void ShopView::Show(EStoreGroup snapTo) {
  // The rest waits until the screen exists. By then it may already be visible, so that is checked
  // inside the callback.
  ExecuteWhenScreenIsCreate([this, snapTo] {
    ShopScreen* screen = Screen();
    if (!screen || screen->IsVisible()) return;
    // Recorded before the screen's Show disables these objects, and only when the list is empty,
    // so an earlier record is not overwritten with the disabled states. A null object is entered
    // as false to keep the indexes in step with the object list.
    if (_previousObjectsToDisableActive.empty())
      for (auto& object : _objectsToDisable) _previousObjectsToDisableActive.push_back(object && object->ActiveSelf());
    // The tickets the shop sells stay in sight while it is open.
    if (_spinWheelTicketsPanel && SpinWheelOpen()) {
      // The old state is saved before the panel is forced on, and HideStart puts it back.
      _previousSpinWheelTicketPanelActive = _spinWheelTicketsPanel->ActiveSelf();
      _spinWheelTicketsPanel->SetActive(true);
    }
    // The stack is told only when the screen reports that it really opened.
    if (screen->Show(snapTo)) OnScreenShown(ViewManager::EScreen::Shop);
  });
}

void ShopView::HideStart() {
  if (_spinWheelTicketsPanel) _spinWheelTicketsPanel->SetActive(_previousSpinWheelTicketPanelActive);
  View<ShopScreen>::HideStart();
}

void ShopView::HideEnd() {
  // An empty list is what makes the next Show record the states afresh.
  _previousObjectsToDisableActive.clear();
  View<ShopScreen>::HideEnd();
}

void ShopView::Start() {
  // Features below the shop send the player to a group: open there, or scroll there if open.
  _goToGems = ShopLink::OnGoToShop(GetEngine()).Subscribe(*this, [this](EStoreGroup group) {
    // With no screen yet, the shop opens at the group. A visible one scrolls to it, and one that
    // exists but is not visible ignores the request.
    ShopScreen* screen = Screen();
    if (!screen) return Show(group);
    if (screen->IsVisible()) screen->SnapTo(group);
  });
}

void ShopView::OnDestroy() {
  _goToGems.Remove();
  View<ShopScreen>::OnDestroy();
}

// Setting the same value again raises nothing. The new value is stored before the event, so
// listeners that ask Enabled() get the current one.
void ShopView::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  OnEnableChange.Raise(enabled);
}

void ShopView::InitializeScreen(ShopScreen& screen) {
  Discount* visible = nullptr;
  auto* sheet = _discountsStylesheet.Get();
  auto* store = _inAppPurchasesModule.Get();
  auto* discounts = store ? store->DiscountsController() : nullptr;
  if (sheet && discounts && store->Settings()) {
    const auto& current = discounts->GetCurrentDiscounts();
    // The stylesheet gives a const discount, while the screen takes a mutable one. The same object
    // is therefore looked for by address among the current controllers; without a match the screen
    // gets null and shows no remaining time.
    if (const Discount* found = sheet->GetVisibleDiscount(current, store->Settings()->Discounts()))
      for (auto& controller : current)
        if (controller && &controller->Model() == found) visible = &controller->Model();
  }
  View<ShopScreen>::InitializeScreen(screen);
  screen.Setup(*this, visible);
}

// The suffix is translated at each call and not kept, so the text follows what the localization
// service returns at that moment.
std::string ShopView::SecondsString(Engine& engine) {
  return engine.Service<Localization>().Translate("TimeSuffix_Seconds_Large");
}
std::string ShopView::MinutesString(Engine& engine) {
  return engine.Service<Localization>().Translate("TimeSuffix_Minutes_Large");
}
std::string ShopView::HoursString(Engine& engine) {
  return engine.Service<Localization>().Translate("TimeSuffix_Hours_Large");
}
std::string ShopView::DaysString(Engine& engine) {
  return engine.Service<Localization>().Translate("TimeSuffix_Days_Large");
}

}  // namespace bw

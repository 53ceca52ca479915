// The building panel's set-up once the modules are loaded, its reactions to the building's events, its two
// timing routines, and the handlers its buttons are bound to.
#include "production/buildings/BuildingPanel.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/screens/ShopLink.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/buildings/BuildingLevelLook.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingUpgradedView.h"
#include "production/buildings/UpgradeBuildingView.h"

namespace bw {

// Shows one building's state and passes button presses on to its BuildingController. Start waits
// for the modules, then Initialize finds the building's style, draws the state it starts in and
// subscribes to the controller. From then on OnPurchaseUpgrade and OnLevelChange switch the
// panels, while two routines poll the remaining time to keep the countdown and the ad button
// current. The button handlers change the controller, not the widgets, and the events and routines
// bring the display up to date. Building() stays null until Initialize finds a style, and the code
// that needs the controller tests it first.
BW_COMPONENT(BuildingPanel, "BuildingPanel");

namespace {
// Gives the countdown and the ad button the same unit letters, with only the number pattern
// differing between callers.
std::string FormatTime(double seconds, const char* format) {
  return BigNumbersHelper::FormatAsTime(seconds, false, format, "s", "m", "h", "d");
}
}  // namespace

namespace {
// An empty tag type that keeps this event apart from the engine's other class events. The event is
// looked up on the engine passed in, so listeners and raisers must use the same one.
struct PurchaseSkipEvent {};
}  // namespace
Event<BuildingController&, double>& BuildingPanel::OnPurchaseSkip(Engine& engine) {
  return engine.ClassEvent<PurchaseSkipEvent, BuildingController&, double>();
}
namespace {
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& BuildingPanel::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

// Widgets that the code uses without a null test, such as _remainingTimeSlider and
// _reduceTimeImage, must stay Required. The optional ones are tested at each use. The action names
// are what the buttons bind to, so renaming one breaks its binding.
void BuildingPanel::Describe(Fields& f) {
  f.Required("_modulesManager", _modulesManager);
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_buildingModel", _buildingModel);
  f.Required("_stylesheet", _stylesheet);
  f("_upgradeBuildingScreenKey", _upgradeBuildingScreenKey);
  f.Required("_upgradeBuildingView", _upgradeBuildingView);
  f.Required("_buildingUpgradedView", _buildingUpgradedView);
  f.Required("_confirmPurchaseView", _confirmPurchaseView);
  f.Required("_adView", _adView);
  f.Required("_cannotBuyTooltip", _cannotBuyTooltip);
  f("_buildingSlot", _buildingSlot);
  f("_upgradeButton", _upgradeButton);
  f("_upgradeNotifyIcon", _upgradeNotifyIcon);
  f("_upgradeButtonTextParams", _upgradeButtonTextParams);
  f("_unlockButton", _unlockButton);
  f("_buildButton", _buildButton);
  f("_buildingNameTextLocalize", _buildingNameTextLocalize);
  f("_upgradePanel", _upgradePanel);
  f.Required("_remainingTimeSlider", _remainingTimeSlider);
  f("_sliderText", _sliderText);
  f("_reduceTimePanel", _reduceTimePanel);
  f("_unlockInmediatlyText", _unlockInmediatlyText);
  f("_reduceTimeText", _reduceTimeText);
  f.Required("_reduceTimeImage", _reduceTimeImage);
  f("_adSprite", _adSprite);
  f("_freeSkipSprite", _freeSkipSprite);
  f("_canBuyColor", _canBuyColor);
  f("_cannotBuyColor", _cannotBuyColor);
  f.Action("ShowUpgradeBuildingView", [this] { ShowUpgradeBuildingView(); });
  f.Action("ReduceTimeAd", [this] { ReduceTimeAd(); });
  f.Action("UnlockAd", [this] { UnlockAd(); });
  f.Action("Unlock", [this] { Unlock(); });
  f.Action("PurchaseSkipTime", [this] { PurchaseSkipTime(); });
}

// Accepts null so that optional widgets need no test at the call, and leaves an object alone when
// it is already in the wanted state.
void BuildingPanel::SetActive(Object* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void BuildingPanel::Start() {
  // The subscription is kept so that OnDestroy can drop it if the panel goes before the modules
  // have loaded.
  if (ModulesManager* modules = _modulesManager.Get())
    _loadSubscription = modules->WhenLoaded(*this, [this] { Initialize(); });
}

void BuildingPanel::Initialize() {
  BuildingModel* model = _buildingModel.Get();
  RestaurantsStylesheet* sheet = _stylesheet.Get();
  // The flag stops a second run from subscribing to everything twice. It is set only after the
  // style is found, so a panel without a style stays uninitialized and its controller handle stays
  // empty.
  if (_initialized || !model || !sheet) return;
  RestaurantStyle* restaurant = sheet->Current(_multiManagementModule.Get());
  const BuildingStyle* style = restaurant ? restaurant->BuildingStyles().Find(model->Key()) : nullptr;
  if (!style) {
    Log::Error("BuildingPanel", "No building style for " + model->Key());
    return;
  }
  _initialized = true;
  _restaurantStyle.Reset(restaurant);
  // A copy, so later handlers and popups do not depend on the pointer into the stylesheet.
  _buildingStyle = *style;
  // The built look is named from the view key in code; drawn ahead, building it rasterises nothing.
  if (auto* assets = GetEngine().TryService<Assets>()) assets->NameInCode(*this, {_buildingStyle.PanelKey()});
  BuildingController& building = model->Controller();
  _buildingController.Reset(&building);
  if (_buildingNameTextLocalize) _buildingNameTextLocalize->SetTerm(_buildingStyle.NameKey());
  // Needs the restaurant style and the controller handle set above: ShowLook reads the first, and
  // ShowLookLevel the second.
  ShowLook(building.Level() > 0);

  // Three states follow from these two flags: idle, upgrading, and upgrading but ready to collect.
  // Idle at level 0 offers the build button if the building is unlocked, and idle at level 1 or
  // more offers the upgrade button.
  const bool idle = !building.Upgrading();
  const bool ready = building.CanEndUpgrade();
  if (_reduceTimeText)
    _reduceTimeText->SetText(std::string(AdIconPrefix) + "-" + FormatTime(model->AdTimeReduction(), "{0:0.#}"));
  SetActive(_upgradeButton.Get(), idle && building.Level() > 0);
  SetActive(_unlockButton.Get(), ready);
  SetActive(_upgradePanel.Get(), building.Upgrading());
  SetActive(_buildButton.Get(), idle && building.Level() == 0 && building.Unlocked());
  SetActive(_reduceTimePanel.Get(), building.Upgrading() && !ready);
  if (idle) {
    if (_upgradeButtonTextParams) _upgradeButtonTextParams->SetParameter("LEVEL", std::to_string(building.Level()));
    _remainingTimeSlider->SetValue(0);
  } else {
    // An upgrade restored from a save raises no purchase event here, so the routines have to be
    // started by hand.
    StartRoutines();
    if (ready) {
      OnCanWatchAd(GetEngine()).Raise(EndUpgradeAdKey, AdView::RewardedAdTypeKey);
    } else {
      // At or below the skip time the button works without a video (see ReduceTimeAd), so no ad is
      // announced.
      if (building.RemainingUpgradeTime() > model->AdSkipTime())
        OnCanWatchAd(GetEngine()).Raise(SpecialImprovementReduceTimeAdKey, AdView::RewardedAdTypeKey);
      RefreshSkipPrice();
    }
  }
  // Must follow the SetActive calls above, because they can change whether the text is visible.
  // The same label holds the cost when idle, nothing when ready and the countdown otherwise.
  if (_sliderText && _sliderText->GetObject().ActiveInHierarchy()) {
    if (idle) {
      _sliderText->SetText(model->GetCostText(GetEngine(), building.Level(), _canBuyColor, _cannotBuyColor));
    } else if (ready) {
      _sliderText->SetText("");
    } else {
      _sliderText->SetText(FormatTime(building.RemainingUpgradeTime(), "{0:0.0}"));
    }
  }
  SetButtonState();

  // CanPurchaseUpgrade can change with any currency in the price, so each one refreshes the notify
  // icon. The new amount is ignored, since SetButtonState asks the controller again.
  for (const auto& [currency, amount] : building.GetPrice())
    _subscriptions.push_back(currency->OnChange.Subscribe(*this, [this](double) { SetButtonState(); }));
  _subscriptions.push_back(building.OnUnlock.Subscribe(
      *this, [this](BuildingController& b) { SetActive(_buildButton.Get(), !b.Upgrading() && b.Level() == 0); }));
  _subscriptions.push_back(building.OnCanEndUpgrade.Subscribe(*this, [this](BuildingController&) {
    OnCanWatchAd(GetEngine()).Raise(EndUpgradeAdKey, AdView::RewardedAdTypeKey);
  }));
  _subscriptions.push_back(
      building.OnPurchaseUpgrade.Subscribe(*this, [this](BuildingController&) { OnPurchaseUpgrade(); }));
  _subscriptions.push_back(
      building.OnLevelChange.Subscribe(*this, [this](BuildingController&, int level) { OnLevelChange(level); }));
}

// Replaces the current look with the built one or the placeholder. The new look arrives through a
// callback, so _building is empty in the meantime and callers must not count on it after this
// returns. Without a slot, the look goes under the panel itself.
void BuildingPanel::ShowLook(bool built) {
  RestaurantStyle* restaurant = _restaurantStyle.Get();
  Object* slot = _buildingSlot ? _buildingSlot.Get() : &GetObject();
  if (!restaurant) return;
  if (Object* old = _building.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(old);
  _building.Reset();
  // A load still running is cancelled before its replacement starts, since both would hand their
  // result to _building.
  if (_lookLoad && !_lookLoad->Completed()) _lookLoad->Cancel();
  // The level is applied on arrival because a call to ShowLookLevel made during loading finds no
  // look and does nothing. A null look is harmless for the same reason.
  auto arrived = [this](Object* look) {
    _building.Reset(look);
    ShowLookLevel();
  };
  if (built) {
    _lookLoad = _buildingStyle.InstantiateBuilding(*this, GetEngine(), *slot, arrived);
  } else {
    _lookLoad = GetEngine().Service<AssetsHelper>().Instantiate<Component>(
        *this, restaurant->BuildingNotBuiltKey(), slot,
        [arrived](Component* look) { arrived(look ? &look->GetObject() : nullptr); });
  }
}

void BuildingPanel::ShowLookLevel() {
  Object* look = _building.Get();
  BuildingController* building = Building();
  if (!look || !building) return;
  // A look without this component, which may be the placeholder, is left as it is.
  if (auto* decorations = look->GetComponent<BuildingLevelLook>()) decorations->ShowLevel(building->Level());
}

void BuildingPanel::SetButtonState() {
  BuildingController* building = Building();
  if (!building) return;
  SetActive(_upgradeNotifyIcon.Get(), building->CanPurchaseUpgrade());
}

// Prefers the currency's own style and falls back to a plain suffixed number. PurchaseSkipTime
// reads this label back as the price in its confirmation, so the text must stay fit to show there.
void BuildingPanel::RefreshSkipPrice() {
  BuildingController* building = Building();
  CurrencyController* currency = building ? building->Model().ReduceTimeCurrency() : nullptr;
  if (!_unlockInmediatlyText || !currency) return;
  CurrencyStyle* style = currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
  const double cost = building->GetSkipCost();
  _unlockInmediatlyText->SetText(style ? style->FormatCurrency(cost) : BigNumbersHelper::FormatWithSuffix(cost));
}

void BuildingPanel::RefreshProgress() {
  BuildingController* building = Building();
  if (!building) return;
  const float total = building->CurrentUpgradeTime();
  // The bar fills as time runs out: with 60 seconds in total and 15 left it stands at 1 - 15/60 =
  // 0.75. A total of zero counts as full, which also avoids dividing by zero.
  _remainingTimeSlider->SetValue(total > 0 ? 1.0f - building->RemainingUpgradeTime() / total : 1.0f);
}

// Stops the earlier pair first, or two countdowns would write to the same widgets after a second
// purchase.
void BuildingPanel::StartRoutines() {
  _progressRoutine.Stop();
  _adTextRoutine.Stop();
  _progressRoutine = GetEngine().Service<Routines>().Start(*this, ProgressRoutine(), "BuildingPanel.Progress");
  _adTextRoutine = GetEngine().Service<Routines>().Start(*this, AdTextRoutine(), "BuildingPanel.AdText");
}

// Refreshes the time, bar and skip price ten times a second, then swaps the reduce-time panel for
// the collect button. Time cut by an ad or a paid skip needs no signal of its own, as the next
// pass reads it.
Routine BuildingPanel::ProgressRoutine() {
  while (Building() && Building()->RemainingUpgradeTime() > 0) {
    if (_sliderText) _sliderText->SetText(FormatTime(Building()->RemainingUpgradeTime(), "{0:0.0}"));
    RefreshProgress();
    RefreshSkipPrice();
    co_await Seconds(0.1);
  }
  // The loop also ends when the controller is gone, and then there is nothing to offer for
  // collection.
  if (!Building()) co_return;
  if (_sliderText) _sliderText->SetText("");
  RefreshProgress();
  SetActive(_unlockButton.Get(), true);
  SetActive(_reduceTimePanel.Get(), false);
}

// Takes the ad button through three faces as time runs down. With a reduction of 1800 seconds and
// a skip time of 300, it shows the amount cut above 1800, the ad icon with the skip word from 1800
// down to 300, and then the skip word alone with the free sprite. Both limits are read once, and
// after each wait the controller is fetched again because it may have gone.
Routine BuildingPanel::AdTextRoutine() {
  BuildingController* building = Building();
  if (!building) co_return;
  const float reduction = building->Model().AdTimeReduction();
  const float skip = building->Model().AdSkipTime();
  auto& terms = GetEngine().Service<Localization>();
  if (_adSprite) _reduceTimeImage->SetSprite(_adSprite.Get());
  if (_reduceTimeText) _reduceTimeText->SetText(std::string(AdIconPrefix) + "-" + FormatTime(reduction, "{0:0.#}"));
  while (Building() && Building()->RemainingUpgradeTime() > reduction) co_await Seconds(0.1);
  if (!Building()) co_return;
  if (_reduceTimeText) _reduceTimeText->SetText(std::string(AdIconPrefix) + terms.Translate("Modal_Skip"));
  while (Building() && Building()->RemainingUpgradeTime() > skip) co_await Seconds(0.1);
  if (!Building()) co_return;
  if (_reduceTimeText) _reduceTimeText->SetText(terms.Translate("Modal_Skip"));
  if (_freeSkipSprite) _reduceTimeImage->SetSprite(_freeSkipSprite.Get());
}

// Moves the panel from idle to upgrading. Text and bar are set here at once, so they do not show
// the cost or an old value until the routines first write.
void BuildingPanel::OnPurchaseUpgrade() {
  SetActive(_upgradeNotifyIcon.Get(), false);
  SetActive(_upgradeButton.Get(), false);
  SetActive(_buildButton.Get(), false);
  SetActive(_upgradePanel.Get(), true);
  SetActive(_reduceTimePanel.Get(), true);
  SetActive(_unlockButton.Get(), false);
  OnCanWatchAd(GetEngine()).Raise(SpecialImprovementReduceTimeAdKey, AdView::RewardedAdTypeKey);
  if (BuildingController* building = Building())
    if (_sliderText) _sliderText->SetText(FormatTime(building->RemainingUpgradeTime(), "{0:0.0}"));
  RefreshProgress();
  StartRoutines();
}

void BuildingPanel::OnLevelChange(int level) {
  if (level <= 0) {
    Log::Error("BuildingPanel", "Level is not valid");
    return;
  }
  // Level 1 means the building has just been built, so the placeholder gives way to the built
  // look. Higher levels keep the same look and only change its decorations.
  if (level == 1) ShowLook(true);
  ShowLookLevel();
  if (_upgradeButtonTextParams) _upgradeButtonTextParams->SetParameter("LEVEL", std::to_string(level));
  SetActive(_buildButton.Get(), false);
  SetActive(_upgradePanel.Get(), false);
  SetActive(_upgradeButton.Get(), true);
  // A new level has a new price: follow its currencies.
  SetButtonState();
}

void BuildingPanel::ShowUpgradeBuildingView() {
  BuildingController* building = Building();
  UpgradeBuildingView* view = _upgradeBuildingView.Get();
  if (!building || !building->Unlocked() || !view) return;
  view->Show(*building, _upgradeBuildingScreenKey, _buildingStyle, _restaurantStyle.Get());
}

void BuildingPanel::ReduceTimeAd() {
  BuildingController* building = Building();
  if (!building || !building->Upgrading() || building->RemainingUpgradeTime() <= 0) return;
  // Close to the end the cut is free: the callback runs as if a video had been rewarded. With a
  // skip time of 300 seconds, 300 left skips at once and 301 still needs the ad.
  if (building->RemainingUpgradeTime() <= building->Model().AdSkipTime()) {
    ReduceTimeAdEndCallback(true);
    return;
  }
  if (!building->CanWatchReduceUnlockTimeVideo()) {
    if (auto* tooltip = _cannotBuyTooltip.Get())
      tooltip->ShowCannotReduceBuildingUnlockTime(_buildingStyle.GetName(GetEngine()));
    return;
  }
  AdView* ads = _adView.Get();
  if (!ads) return;
  // The result comes back through a callback that may outlive the panel, so it holds a handle and
  // tests it instead of capturing this.
  Handle<BuildingPanel> self(this);
  ads->ShowRewardedAd(
      SpecialImprovementReduceTimeAdKey,
      [self](bool rewarded) {
        if (self) self->ReduceTimeAdEndCallback(rewarded);
      },
      false);
}

// Reached from a finished ad and from the free skip. Without a reward the time is unchanged, but
// the ad is still announced again if time remains and another video is allowed.
void BuildingPanel::ReduceTimeAdEndCallback(bool rewarded) {
  BuildingController* building = Building();
  if (!building) return;
  if (rewarded) building->VideoReduceUnlockTime();
  if (building->RemainingUpgradeTime() > 0 && building->CanWatchReduceUnlockTimeVideo())
    OnCanWatchAd(GetEngine()).Raise(SpecialImprovementReduceTimeAdKey, AdView::RewardedAdTypeKey);
}

void BuildingPanel::UnlockAd() {
  AdView* ads = _adView.Get();
  if (!ads) return;
  Handle<BuildingPanel> self(this);
  ads->ShowRewardedAd(
      EndUpgradeAdKey,
      [self](bool rewarded) {
        // An unrewarded video leaves the upgrade waiting, so the player can try again.
        if (self && rewarded) self->Unlock();
      },
      true);
}

void BuildingPanel::Unlock() {
  BuildingController* building = Building();
  if (!building) return;
  // Only a collected upgrade is announced: a refused end (nothing ready) shows nothing.
  if (!building->EndUpgrade()) return;
  // The level is read after EndUpgrade, so the popup gets the level as it stands once the upgrade
  // is collected.
  if (BuildingUpgradedView* view = _buildingUpgradedView.Get())
    view->Show(*building, building->Level(), _buildingStyle);
}

void BuildingPanel::PurchaseSkipTime() {
  BuildingController* building = Building();
  if (!building || !building->Upgrading() || building->RemainingUpgradeTime() <= 0) return;
  CurrencyController* currency = building->Model().ReduceTimeCurrency();
  if (!building->CanAffordSkipTime()) {
    // Short of gems: the shop opens at its gem packs, and the bubble names the missing currency.
    ShopLink::GoToHardCurrencyPacks(GetEngine());
    std::vector<const CurrencyStyle*> styles;
    if (currency && currency->Model())
      if (auto* style = currency->Model()->GetCurrencyStyle()) styles.push_back(style);
    if (auto* tooltip = _cannotBuyTooltip.Get()) tooltip->ShowNotEnoughCurrency(styles);
    return;
  }
  ConfirmPurchaseView* confirm = _confirmPurchaseView.Get();
  if (!confirm) return;
  // The icon is delivered through a callback, so the panel, the popup and the controller are all
  // looked up again when it arrives.
  Handle<BuildingPanel> self(this);
  _buildingStyle.GetIcon(*this, GetEngine(), [self](Sprite* icon) {
    BuildingPanel* panel = self.Get();
    ConfirmPurchaseView* view = panel ? panel->_confirmPurchaseView.Get() : nullptr;
    BuildingController* target = panel ? panel->Building() : nullptr;
    if (!view || !target) return;
    auto& terms = panel->GetEngine().Service<Localization>();
    TermParameters parameters;
    parameters.Set("BUILDING_NAME", panel->_buildingStyle.GetName(panel->GetEngine()));
    const std::string title = terms.Translate("Building_ConfirmSkipTimePurchase", parameters);
    const std::string description = terms.Translate(panel->_buildingStyle.InfoKey());
    const std::string price = panel->_unlockInmediatlyText ? panel->_unlockInmediatlyText->GetText() : std::string();
    // Drops handlers left from an earlier opening; otherwise a single confirm could pay for the
    // skip twice.
    panel->_confirmSubscription.Remove();
    panel->_confirmHideSubscription.Remove();
    panel->_confirmSubscription = view->OnConfirm.Subscribe(*panel, [panel] {
      BuildingController* b = panel->Building();
      if (!b) return;
      // Raised before the purchase, so the cost is the one for the time still left. It is worked
      // out afresh and may differ from the price shown when the popup opened, as the countdown
      // keeps running.
      OnPurchaseSkip(panel->GetEngine()).Raise(*b, b->GetSkipCost());
      b->PurchaseSkipTime();
      if (auto* v = panel->_confirmPurchaseView.Get()) v->Hide();
      if (auto* audio = GameAudioController::Instance(panel->GetEngine())) audio->PlaySuccessSfx();
    });
    // Once the popup hides, confirmed or not, both handlers go, so a later confirmation in the
    // same view cannot trigger this skip.
    panel->_confirmHideSubscription = view->OnHide.Subscribe(*panel, [panel] {
      panel->_confirmSubscription.Remove();
      panel->_confirmHideSubscription.Remove();
    });
    view->Show(icon, title, description, price);
  });
}

// The look is an instance from AssetsHelper and goes back through it. The subscriptions must go
// too, as their callbacks hold a raw pointer to this panel.
void BuildingPanel::OnDestroy() {
  if (Object* look = _building.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(look);
  _building.Reset();
  for (auto& subscription : _subscriptions) subscription.Remove();
  _subscriptions.clear();
  _loadSubscription.Remove();
  _confirmSubscription.Remove();
  _confirmHideSubscription.Remove();
}

}  // namespace bw

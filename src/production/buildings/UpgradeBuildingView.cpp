// The building-upgrade popup's two states and its controls, the view that opens it and holds the camera, and the
// line stat rows it shows.
#include "production/buildings/UpgradeBuildingView.h"

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/textutils/StatChangeText.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/improvements/SpecialImprovementsModule.h"
#include "production/actions/ProductionRewards.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingUpgradedView.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Drives the popup from one building controller: Setup picks the purchase or the upgrading state,
// fills the labels and stat rows, and subscribes to the events that refresh them. A successful
// purchase moves the popup to the upgrading state; a rewarded ad ends the upgrade and hides the
// popup, and the success view opens on that hide. The two states share one routine handle and one
// list of currency subscriptions, so each clears both on entry. The view creates the screen on
// demand and hands it its parts before showing it.
BW_COMPONENT(UpgradeBuildingScreen, "UpgradeBuildingScreen");
BW_COMPONENT(UpgradeBuildingView, "UpgradeBuildingView");
BW_COMPONENT(GeneratorBuildingStatPanel, "GeneratorBuildingStatPanel");
BW_ENUM_NAMES(GeneratorBuildingStatPanel::StatType, "MaxStorage", "Power", "LoadTime")

namespace {
// Drops the leading # and anything after six digits, so "#6fcf3fff" becomes "6fcf3f", the same
// bare form as the "ffffff" passed beside it in the stat rows.
std::string Hex(Color colour) {
  std::string hex = colour.ToHex();
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  return hex.substr(0, 6);
}
std::string FormatTime(double seconds) {
  return BigNumbersHelper::FormatAsTime(seconds, false, "{0:0.0}", "s", "m", "h", "d");
}
}  // namespace

namespace {
// An empty tag: its type alone tells this event apart from other class events that carry two
// strings.
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& UpgradeBuildingScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void UpgradeBuildingScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_buildingStatPanels", _buildingStatPanels);
  f("_closeButton", _closeButton);
  f("_levelParams", _levelParams);
  f("_infoLocalize", _infoLocalize);
  f("_purchaseTextLocalize", _purchaseTextLocalize);
  f("_unlockButtonLocalize", _unlockButtonLocalize);
  f("_titleLocalize", _titleLocalize);
  f("_costText", _costText);
  f("_remainingTimeText", _remainingTimeText);
  f("_buildingIcon", _buildingIcon);
  f("_purchaseButton", _purchaseButton);
  f("_endUpgradeButton", _endUpgradeButton);
  f("_progressSlider", _progressSlider);
  f("_purchasePanel", _purchasePanel);
  f("_upgradePanel", _upgradePanel);
  f("_adIcon", _adIcon);
  f("_canBuyColor", _canBuyColor);
  f("_cannotBuyColor", _cannotBuyColor);
  // The press is decided here and not by disabling the button: it buys, or it explains what is
  // short. A missing building also takes the second branch, where ShowNotEnoughCurrency returns at
  // once.
  f.Action("Purchase", [this] {
    BuildingController* building = Building();
    if (building && building->CanPurchaseUpgrade()) {
      Purchase();
    } else {
      ShowNotEnoughCurrency();
    }
  });
  f.Action("ViewAd", [this] { ViewAd(); });
  f.Action("ShowNotEnoughCurrency", [this] { ShowNotEnoughCurrency(); });
}

// Any part may be null: ViewAd, the hide handler made in OnAdEnd and ShowNotEnoughCurrency each
// check theirs before use.
void UpgradeBuildingScreen::SetParts(AdView* ads, BuildingUpgradedView* upgraded, ActionFailedTooltip* tooltip,
                                     SpecialImprovementsModule* improvements) {
  _adView.Reset(ads);
  _upgradedView.Reset(upgraded);
  _cannotBuyTooltip.Reset(tooltip);
  _improvements.Reset(improvements);
}

// A visible popup refuses and keeps its present building; the false result tells the view not to
// report a new screen. Setup runs before the base Show, so the content is filled in first.
bool UpgradeBuildingScreen::Show(BuildingController& building, const BuildingStyle& style,
                                 RestaurantStyle* restaurantStyle) {
  if (IsVisible()) return false;
  Setup(building, style, restaurantStyle);
  return PopupScreen::Show();
}

void UpgradeBuildingScreen::Setup(BuildingController& building, const BuildingStyle& style,
                                  RestaurantStyle* restaurantStyle) {
  // The building and the restaurant style are stored before anything else: the state setters read
  // the building through Building(), and the stat rows read the style through the screen.
  _buildingController.Reset(&building);
  _buildingStyle = style;
  _restaurantStyle.Reset(restaurantStyle);
  // Without this, a screen shown again after a finished upgrade would keep its close sound muted.
  _upgraded = false;
  if (building.Upgrading()) {
    SetUpgradingState();
  } else {
    SetPurchaseState();
  }
  for (auto& panel : _buildingStatPanels) {
    if (!panel) continue;
    // Setup comes before Set, because Set reaches the restaurant style through the screen given
    // here.
    panel->Setup(*this);
    panel->Set(building);
  }
  // Level 0 means not built yet: the label uses the build term and the level text is hidden. From
  // level 1 on, the upgrade term is used and the level text appears. LEVEL is the present level,
  // not the one being bought.
  const int level = building.Level();
  if (_purchaseTextLocalize) {
    _purchaseTextLocalize->SetParameter("LEVEL", std::to_string(level));
    _purchaseTextLocalize->SetTerm(level == 0 ? "UpgradeBuildingScreen_Build" : "UpgradeBuildingScreen_Upgrade");
  }
  if (_levelParams) {
    _levelParams->GetObject().SetActive(level > 0);
    _levelParams->SetParameter("LEVEL", std::to_string(level));
  }
  if (_infoLocalize) _infoLocalize->SetTerm(style.InfoKey());
  if (_buildingIcon) _iconLoad = style.SetIcon(*this, GetEngine(), *_buildingIcon);
  if (_titleLocalize) _titleLocalize->SetTerm(style.NameKey());
  // Raised during setup, when the popup opens with the ad already on offer.
  if (building.CanEndUpgrade()) OnCanWatchAd(GetEngine()).Raise(EndUpgradeAdKey, AdView::RewardedAdTypeKey);
  _canEndSubscription.Remove();
  // Covers the upgrade becoming ready while the popup is open. It sets the same three controls
  // that SetUpgradingState sets when canEnd is true, and leaves the panels and the time text
  // alone.
  _canEndSubscription = building.OnCanEndUpgrade.Subscribe(*this, [this](BuildingController&) {
    if (_endUpgradeButton) _endUpgradeButton->SetInteractable(true);
    if (_adIcon) _adIcon->SetActive(true);
    if (_unlockButtonLocalize) _unlockButtonLocalize->SetTerm("UpgradeBuildingScreen_Unlock");
  });
}

// Every entry into a state starts from an empty list. Otherwise reopening the popup would stack
// subscriptions, and one balance change would refresh the button several times.
void UpgradeBuildingScreen::DropCurrencySubscriptions() {
  for (auto& subscription : _currencySubscriptions) subscription.Remove();
  _currencySubscriptions.clear();
}

void UpgradeBuildingScreen::SetPurchaseState() {
  DropCurrencySubscriptions();
  _timeRoutine.Stop();
  _purchaseState = true;
  if (_purchasePanel) _purchasePanel->SetActive(true);
  if (_upgradePanel) _upgradePanel->SetActive(false);
  BuildingController* building = Building();
  if (!building) return;
  // The new balance passed by the event is ignored; the refresh asks the building again, since an
  // upgrade may have several prices.
  for (const auto& price : building->Model().UpgradePrices())
    if (CurrencyController* currency = price._currency.Get())
      _currencySubscriptions.push_back(
          currency->OnChange.Subscribe(*this, [this](double) { RefreshPurchaseButton(); }));
  RefreshPurchaseButton();
}

// Runs on entering the purchase state and on each change of a price currency, so the greying and
// the cost's colours follow the balance while the popup is open.
void UpgradeBuildingScreen::RefreshPurchaseButton() {
  BuildingController* building = Building();
  if (!building) return;
  const bool can = building->CanPurchaseUpgrade();
  // Still pressable while greyed: a press explains what is missing.
  if (_purchaseButton)
    if (auto* image = _purchaseButton->GetObject().GetComponent<Image>()) image->SetGrey(!can);
  if (_costText)
    _costText->SetText(building->Model().GetCostText(GetEngine(), building->Level(), _canBuyColor, _cannotBuyColor));
}

void UpgradeBuildingScreen::SetUpgradingState() {
  DropCurrencySubscriptions();
  _timeRoutine.Stop();
  _purchaseState = false;
  if (_purchasePanel) _purchasePanel->SetActive(false);
  if (_upgradePanel) _upgradePanel->SetActive(true);
  BuildingController* building = Building();
  if (!building) return;
  const bool canEnd = building->CanEndUpgrade();
  if (_endUpgradeButton) _endUpgradeButton->SetInteractable(canEnd);
  if (_adIcon) _adIcon->SetActive(canEnd);
  if (_unlockButtonLocalize)
    _unlockButtonLocalize->SetTerm(canEnd ? "UpgradeBuildingScreen_Unlock" : "UpgradeBuildingScreen_Upgrading");
  // Drawn once before the routine starts, so the text does not wait for the first tick, and an
  // upgrade with no time left shows as ready without starting a routine.
  RefreshTime();
  // The tenth of a second matches the single decimal in the pattern that FormatTime uses.
  if (building->RemainingUpgradeTime() > 0)
    _timeRoutine = GetEngine().Service<Routines>().Every(*this, 0.1, [this] { RefreshTime(); });
}

void UpgradeBuildingScreen::RefreshTime() {
  BuildingController* building = Building();
  if (!building) return;
  const float remaining = building->RemainingUpgradeTime();
  const float total = building->CurrentUpgradeTime();
  // The slider shows the elapsed share: with 60 seconds in total and 15 remaining it is 1 - 15/60
  // = 0.75. A total of zero gives a full bar instead of a division by zero.
  if (_progressSlider) _progressSlider->SetValue(total > 0 ? 1.0f - remaining / total : 1.0f);
  if (remaining > 0) {
    if (_remainingTimeText) _remainingTimeText->SetText(FormatTime(remaining));
    return;
  }
  if (_remainingTimeText)
    _remainingTimeText->SetText(GetEngine().Service<Localization>().Translate("UpgradeBuildingScreen_Ready"));
  // Time is up, so the routine ends itself from its own tick. Enabling the button is left to the
  // OnCanEndUpgrade handler.
  _timeRoutine.Stop();
}

void UpgradeBuildingScreen::Purchase() {
  BuildingController* building = Building();
  // The building's own Purchase comes last in the test because it does the buying: a hidden popup
  // must stop before it. If it refuses, the popup stays in the purchase state.
  if (!IsVisible() || !building || !building->Purchase()) return;
  SetUpgradingState();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayUnlockSfx();
}

void UpgradeBuildingScreen::ViewAd() {
  BuildingController* building = Building();
  AdView* ads = _adView.Get();
  if (!IsVisible() || !building || !building->CanEndUpgrade() || !ads) return;
  // The ad ends later, when the screen may already be destroyed, so the callback holds a handle
  // and not the bare pointer.
  Handle<UpgradeBuildingScreen> self(this);
  ads->ShowRewardedAd(
      EndUpgradeAdKey,
      [self](bool rewarded) {
        if (self) self->OnAdEnd(rewarded);
      },
      true);
}

void UpgradeBuildingScreen::OnAdEnd(bool rewarded) {
  BuildingController* building = Building();
  if (!rewarded || !building || !IsVisible()) return;
  // A refused end (already collected on the panel meanwhile) shows no success.
  if (!building->EndUpgrade()) return;
  // Set before Hide, because PlaysCloseSound reads it when the popup closes.
  _upgraded = true;
  // The hide handler gets handles and copies, not the screen's fields, which a later Setup may
  // have filled for another building. The level is read after EndUpgrade has succeeded.
  Handle<BuildingController> target(building);
  Handle<BuildingUpgradedView> success = _upgradedView;
  BuildingStyle style = _buildingStyle;
  const int level = building->Level();
  // Subscribed before Hide is called, so the success view opens on this hide and does not overlap
  // the popup.
  OnHide.Subscribe(*this, [target, success, style, level] {
    if (target && success) success->Show(*target, level, style);
  });
  Hide();
}

void UpgradeBuildingScreen::ShowNotEnoughCurrency() {
  BuildingController* building = Building();
  if (!building) return;
  // Holds the styles of the currencies whose balance is below the price: with prices 100 and 5 and
  // balances 40 and 9, only the first is listed. It can be empty, and the tooltip is still called.
  std::vector<const CurrencyStyle*> styles;
  for (const auto& [currency, amount] : building->GetPrice())
    if (currency->Value() < amount && currency->Model())
      if (auto* style = currency->Model()->GetCurrencyStyle()) styles.push_back(style);
  if (auto* tooltip = _cannotBuyTooltip.Get()) tooltip->ShowNotEnoughCurrency(styles);
}

void UpgradeBuildingScreen::OnDestroy() {
  if (_iconLoad) GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad);
  _iconLoad.reset();
  DropCurrencySubscriptions();
  // The rows hold icon loads of their own, which only their Dispose releases; the base teardown
  // comes after all of this.
  for (auto& panel : _buildingStatPanels)
    if (panel) panel->Dispose();
  _canEndSubscription.Remove();
  PopupScreen::OnDestroy();
}

// --- view

void UpgradeBuildingView::Describe(Fields& f) {
  View::Describe(f);
  f("_adsView", _adsView);
  f("_buildingUpgradedView", _buildingUpgradedView);
  f("_cannotBuyTooltip", _cannotBuyTooltip);
  f("_buildingSpecialImprovementsModule", _buildingSpecialImprovementsModule);
  f("_upgradeCurrencyGeneratorsModule", _upgradeCurrencyGeneratorsModule);
}

void UpgradeBuildingView::Show(BuildingController& building, const std::string& screenKey, const BuildingStyle& style,
                               RestaurantStyle* restaurantStyle) {
  // The key counts only until a screen exists; later calls reuse that screen and ignore the key
  // they pass.
  if (!HasScreen()) SetAssetKey(screenKey);
  // The screen may be created later than this call, so the building and the restaurant style are
  // held by handle and the building style is copied. A building gone by then cancels the show.
  Handle<BuildingController> target(&building);
  Handle<RestaurantStyle> restaurant(restaurantStyle);
  ExecuteWhenScreenIsCreate([this, target, style, restaurant] {
    if (!target || !Screen()) return;
    Screen()->SetParts(_adsView.Get(), _buildingUpgradedView.Get(), _cannotBuyTooltip.Get(),
                       _buildingSpecialImprovementsModule.Get());
    if (Screen()->Show(*target, style, restaurant.Get())) OnScreenShown(ViewManager::EScreen::UpgradeBuilding);
  });
}

// --- stat rows

void GeneratorBuildingStatPanel::Describe(Fields& f) {
  f("_statType", _statType);
  f("_icon", _icon);
  f("_description", _description);
  f("_effect", _effect);
  f("_nextLevelColor", _nextLevelColor);
}

// Evaluates the line's equations at its present base level and at the next one, and writes both
// results into one text. A model without a controller leaves the row as it was.
void GeneratorBuildingStatPanel::Set(BuildingController& building) {
  auto* reward = dynamic_cast<UpgradeBaseLevelReward*>(building.Model().UpgradeReward());
  // The row can describe only a reward that raises a line's base level. A missing reward or one of
  // another type throws too, with the building's key in the message.
  if (!reward) throw std::logic_error("the building " + building.Model().Key() + " does not raise a line's base level");
  MergeableGeneratorModel* model = reward->_mergeableGeneratorModel.Get();
  MergeableGeneratorController* line = model ? model->Controller() : nullptr;
  if (!model || !line) return;
  UpgradeBuildingScreen* screen = _context.Get();
  RestaurantStyle* restaurant = screen ? screen->GetRestaurantStyle() : nullptr;
  // The prefix for both the icon and the text: the group's key, or the restaurant's view key when
  // it has a style for that group. A prefix "X" on a power row gives "X_BuildingPower" and
  // "X_BuildingPowerIcon".
  std::string groupKey = model->Group() ? model->Group()->Key() : std::string();
  if (restaurant && model->Group())
    if (const auto* lineStyle = restaurant->GeneratorStyles().Find(model->Group()->Key()))
      groupKey = lineStyle->ViewKey();
  const bool unlocked = line->Unlocked();
  const double base = line->BaseItemLevel();
  // An unlocked line at base level 3 compares 3 with 4. A locked line uses level 1 on both sides,
  // so its load time reads as unchanged, while power and storage show "0" against their level 1
  // value.
  const double current = unlocked ? base : 1;
  const double next = unlocked ? base + 1 : 1;
  CurrencyController* collect = line->Host() ? line->Host()->CollectCurrency() : nullptr;
  CurrencyStyle* collectStyle = collect && collect->Model() ? collect->Model()->GetCurrencyStyle() : nullptr;
  auto money = [collectStyle](double value) {
    return collectStyle ? collectStyle->FormatCurrency(value, false) : BigNumbersHelper::FormatWithSuffix(value);
  };
  std::string now, then, stat;
  switch (_statType) {
    case StatType::LoadTime:
      now = BigNumbersHelper::FormatWithSuffix(CalcOrZero(model->LoadTimeEquation(), {current})) + "s";
      then = BigNumbersHelper::FormatWithSuffix(CalcOrZero(model->LoadTimeEquation(), {next})) + "s";
      stat = "_BuildingLoadTime";
      break;
    case StatType::Power:
      now = unlocked ? money(CalcOrZero(model->PowerEquation(), {base})) : "0";
      then = money(CalcOrZero(model->PowerEquation(), {next}));
      stat = "_BuildingPower";
      break;
    case StatType::MaxStorage:
      now = unlocked ? money(CalcOrZero(model->MaxStorageEquation(), {base})) : "0";
      then = money(CalcOrZero(model->MaxStorageEquation(), {next}));
      stat = "_BuildingMaxStorage";
      break;
  }
  if (_icon)
    _iconLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, groupKey + stat + "Icon", _icon.Get(),
                                                              SetSpriteDisableMode::WholeObject);
  if (_description) _description->SetTerm(groupKey + stat);
  // An unchanged value reads white, a changed one in the next level's colour.
  if (_effect) _effect->SetText(StatChangeText::Of(now, then, Hex(_nextLevelColor), "ffffff"));
}

// The handle is cleared after the release, so a second call does nothing.
void GeneratorBuildingStatPanel::Dispose() {
  if (_iconLoad) GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad);
  _iconLoad.reset();
}

}  // namespace bw

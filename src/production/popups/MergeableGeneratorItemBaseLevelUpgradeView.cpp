// Line popups. The raise happens after the close animation, so a second press while hiding does nothing and a
// payment that can no longer be covered simply closes the popup.
#include "production/popups/MergeableGeneratorItemBaseLevelUpgradeView.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/routines/Routine.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "monetisation/ads/IRewardedAdRequest.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/textutils/StatChangeText.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/popups/MergeableGeneratorStatIconsSheet.h"

namespace bw {

// Fills and runs three line popups: the offer to raise the base level, the notice that it was
// raised, and the notice of a new item. Each view waits for its screen, passes it the line and a
// style, and reports it shown only if the screen's Show succeeds. The upgrade screen changes the
// line from its OnHide callback and then opens the upgraded view. The unlocked view listens to the
// lines once the modules are loaded, and keeps one pending announcement while other popups have
// priority. Stat panels turn a line and a level into text for the upgrade and unlocked screens.
BW_COMPONENT(MergeableGeneratorItemStatPanel, "MergeableGeneratorItemStatPanel");
BW_COMPONENT(MergeableGeneratorItemBaseLevelUpgradedScreen, "MergeableGeneratorItemBaseLevelUpgradedScreen");
BW_COMPONENT(MergeableGeneratorItemBaseLevelUpgradedView, "MergeableGeneratorItemBaseLevelUpgradedView");
BW_COMPONENT(MergeableGeneratorItemBaseLevelUpgradeScreen, "MergeableGeneratorItemBaseLevelUpgradeScreen");
BW_COMPONENT(MergeableGeneratorItemBaseLevelUpgradeView, "MergeableGeneratorItemBaseLevelUpgradeView");
BW_COMPONENT(MergeableGeneratorItemUnlockedScreen, "MergeableGeneratorItemUnlockedScreen");
BW_COMPONENT(MergeableGeneratorItemUnlockedView, "MergeableGeneratorItemUnlockedView");

namespace {
// Gives six hex digits without the leading '#', which the colour tag in GetStat adds itself.
// Digits after the sixth are dropped: "#FFAA00FF" becomes "FFAA00".
std::string Hex(Color colour) {
  std::string hex = colour.ToHex();
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  return hex.substr(0, 6);
}
// Fills one icon and name pair; either part may be null, as the layouts need not have both. The
// old sprite is cleared first, so a reused popup does not keep the previous item's picture while
// the style sets the new one.
void ShowItem(Engine& engine, const MergeableGeneratorStyle& style, int level, Image* icon, Text* name) {
  if (icon) {
    icon->SetSprite(nullptr);
    style.SetItemLargeIcon(level, true, *icon);
  }
  if (name) name->SetText(style.GetItemName(engine, level));
}
// Indexed by _statType, so the order must follow the stat numbers. The entry at 2 is replaced in
// Initialize, where the label depends on the line.
const char* kStatTerms[] = {"IncomePerSecond", "EarningsPerCycle", "LoadTime",
                            "MovementSpeed",   "GeneratorIncome",  "LoadSpeed"};
}  // namespace

void MergeableGeneratorItemStatPanel::Describe(Fields& f) {
  f.Required("_text", _text);
  f.Required("_icon", _icon);
  f.Required("_localize", _localize);
  f("_showPreviousLevel", _showPreviousLevel);
  f("_calcMultipliers", _calcMultipliers);
  f("_statType", _statType);
  f("_changedColor", _changedColor);
  f("_minMultiplierToChangeColor", _minMultiplierToChangeColor);
}

// Sets from code the same references that Describe reads from data. Initialize uses all three
// without a null check, so they must be set before it runs.
void MergeableGeneratorItemStatPanel::SetParts(Text* text, Image* icon, LocalizedText* label, int statType) {
  _text.Set(text);
  _icon.Set(icon);
  _localize.Set(label);
  _statType = statType;
}

// Looks at the temporary multipliers only, so a permanent improvement does not colour the text.
// Power is held against the threshold plus one, the two speeds against the threshold itself: at a
// threshold of 0.5, power counts from 1.5 and movement speed from 0.5.
bool MergeableGeneratorItemStatPanel::Highlighted(const MergeableGeneratorController& line) const {
  if (!_calcMultipliers) return false;
  const double pt = line.PowerTemporaryMultiplier(), t = _minMultiplierToChangeColor;
  const double lt = line.LoadSpeedTemporaryMultiplier(), mt = line.MovementSpeedTemporaryMultiplier();
  switch (static_cast<EStatType>(_statType)) {
    case EStatType::IncomePerSecond:
    case EStatType::GeneratorIncome:
      return pt >= t + 1 || mt >= t || lt >= t;
    case EStatType::EarningsPerCycle:
      return pt >= t + 1;
    case EStatType::LoadTime:
      return lt > t;
    case EStatType::MovementSpeed:
      return mt >= t;
    // Power and load speed count together here: at a threshold of 0.5, 1.25 and 0.25 add up to 1.5
    // and light the stat, though neither would alone.
    case EStatType::LoadSpeed:
      return pt + lt >= t + 1;
  }
  // Reached when _statType, a plain number from the data, matches none of the cases.
  return false;
}

// Wraps the plain stat text in a colour tag when a boost is running. An empty text stays empty, so
// a missing model or an unknown stat does not leave a bare tag behind.
std::string MergeableGeneratorItemStatPanel::GetStat(MergeableGeneratorController& line, int level) const {
  std::string text = StatText(line, level);
  // A running boost shows in the stat's colour.
  if (!text.empty() && Highlighted(line)) text = "<color=#" + Hex(_changedColor) + ">" + text + "</color>";
  return text;
}

// Computes the number for one stat at the given level and formats it. With _calcMultipliers off,
// the line's multipliers are left out and the item's own values show. No model or an unknown stat
// gives an empty string.
std::string MergeableGeneratorItemStatPanel::StatText(MergeableGeneratorController& line, int level) const {
  if (!line.HasModel()) return {};
  const MergeableGeneratorModel& model = line.Model();
  const double lv = level;
  const bool m = _calcMultipliers;
  switch (static_cast<EStatType>(_statType)) {
    case EStatType::IncomePerSecond:
      return BigNumbersHelper::FormatWithSuffix(line.GetItemTimeGeneration(1, level, m)) + "/s";
    case EStatType::EarningsPerCycle:
      return BigNumbersHelper::FormatWithSuffix((m ? line.PowerMultiplier() : 1) *
                                                CalcOrZero(model.PowerEquation(), {lv}));
    // A faster load shortens the time, so the multiplier divides: 6 seconds at a load speed
    // multiplier of 2 show as 3.
    case EStatType::LoadTime:
      return BigNumbersHelper::FormatAsTime(
          (m ? 1 / line.LoadSpeedMultiplier() : 1) * CalcOrZero(model.LoadTimeEquation(), {lv}), true, "{0:0.#}", "s",
          "m", "h", "d");
    // The income of the whole line, not of one item: the level is not used, so a comparison with
    // the previous level has the same text on both sides.
    case EStatType::GeneratorIncome:
      return BigNumbersHelper::FormatWithSuffix(line.GetTimeGeneration(1, m, false)) + "/s";
    // The equation gives a time, which is turned into a speed: base 10, time 4 and multiplier 2
    // give 2 * 10 / 4 = 5. A time of zero or less shows speed 0 and avoids the division.
    case EStatType::MovementSpeed: {
      const double time = CalcOrZero(model.MovementTimeEquation(), {lv});
      const double speed = time > 0 ? (m ? line.MovementSpeedMultiplier() : 1) * model.MovementSpeedBase() / time : 0;
      return BigNumbersHelper::FormatFixed(speed, "F1") + "<size=85%>" + model.MovementSpeedSuffix();
    }
    // Power delivered per second of loading: power 30, load time 6 and a combined multiplier of 2
    // give 60 / 6 = 10 per second. A load time of zero or less shows 0.
    case EStatType::LoadSpeed: {
      const double load = CalcOrZero(model.LoadTimeEquation(), {lv});
      const double power =
          (m ? line.PowerMultiplier() * line.LoadSpeedMultiplier() : 1) * CalcOrZero(model.PowerEquation(), {lv});
      return BigNumbersHelper::FormatWithSuffix(load > 0 ? power / load : 0) + "/s";
    }
  }
  return {};
}

// Fills one row for the line at this level: icon, label and value. Without a sheet, or without an
// icon for this stat, the icon object is switched off so that no blank picture shows.
void MergeableGeneratorItemStatPanel::Initialize(MergeableGeneratorController& line, int level,
                                                 const MergeableGeneratorStatIconsSheet* sheet) {
  Sprite* icon = sheet ? sheet->GetIcon(line, _statType) : nullptr;
  _icon->SetSprite(icon);
  _icon->GetObject().SetActive(icon != nullptr);
  std::string text = GetStat(line, level);
  // The row then reads as a change: called with level 5, it compares the stat at 4 with the stat
  // at 5. The colour is passed as bare digits, without '#'.
  if (_showPreviousLevel) {
    const std::string previous = GetStat(line, level - 1);
    text = StatChangeText::Of(previous, text, Hex(_changedColor));
  }
  // Guards the table look-up; a stat number outside 0 to 5 keeps whatever label the row already
  // has.
  if (_statType >= 0 && _statType < 6) {
    std::string suffix = kStatTerms[_statType];
    // A line fed by a warehouse loads its goods, while one without a source prepares them, so the
    // same stat carries a different label.
    if (_statType == 2) suffix = line.SourceWarehouse() ? "LoadTime" : "PreparationTime";
    _localize->SetTerm("MergeableGeneratorItemInfo_" + suffix);
  }
  _text->SetText(text);
}

// --- base level upgraded

void MergeableGeneratorItemBaseLevelUpgradedScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_oldItemIcon", _oldItemIcon);
  f("_newItemIcon", _newItemIcon);
  f("_oldItemNameText", _oldItemNameText);
  f("_newItemNameText", _newItemNameText);
  f("_mergeName", _mergeName);
  f.Required("_localize", _localize);
}

// Here level is the one just reached, so the old item is the level below: 5 shows the change from
// 4 to 5.
bool MergeableGeneratorItemBaseLevelUpgradedScreen::Show(MergeableGeneratorController& line, int level,
                                                         const MergeableGeneratorStyle& style) {
  ShowItem(GetEngine(), style, level - 1, _oldItemIcon.Get(), _oldItemNameText.Get());
  ShowItem(GetEngine(), style, level, _newItemIcon.Get(), _newItemNameText.Get());
  if (_mergeName) _mergeName->SetText(style.GetGeneratorName(GetEngine(), level));
  // The info text's term is built from the key of the line's group, so a line without a group
  // leaves that text as it was.
  if (line.HasModel() && line.Model().Group()) {
    _localize->SetParameter("ITEM_NAME", style.GetItemName(GetEngine(), line.BaseItemLevel()));
    _localize->SetTerm(line.Model().Group()->Key() + "_BaseItemLevelUpgraded_Info");
  }
  return PopupScreen::Show();
}

void MergeableGeneratorItemBaseLevelUpgradedScreen::PlayOpenSound() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayUpgradeSfx();
}

void MergeableGeneratorItemBaseLevelUpgradedView::Show(MergeableGeneratorController& line,
                                                       const MergeableGeneratorStyle& style) {
  // The callback holds a handle to the line and its own copy of the style, because the line may be
  // gone by the time the screen exists. The base level is read inside the callback, so the popup
  // shows the level valid at that moment.
  Handle<MergeableGeneratorController> target(&line);
  ExecuteWhenScreenIsCreate([this, target, style] {
    if (!target || !Screen()) return;
    if (Screen()->Show(*target, target->BaseItemLevel(), style))
      OnScreenShown(ViewManager::EScreen::GeneratorPurchaseLevelUpgraded);
  });
}

// --- base level upgrade

void MergeableGeneratorItemBaseLevelUpgradeScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_currentLevelItemIcon", _currentLevelItemIcon);
  f("_nextLevelItemIcon", _nextLevelItemIcon);
  f("_currentLevelItemNameText", _currentLevelItemNameText);
  f("_nextLevelItemNameText", _nextLevelItemNameText);
  f("_costText", _costText);
  f("_generatorNameText", _generatorNameText);
  // This text and the notify icon below are used without null checks, while the icons, names and
  // buttons are optional and tested at each use.
  f.Required("_infoText", _infoText);
  f("_statPanels", _statPanels);
  f("_freeUpgradeButton", _freeUpgradeButton);
  f("_upgradeButton", _upgradeButton);
  f("_upgradeVideoButton", _upgradeVideoButton);
  f.Required("_upgradeNotifyIcon", _upgradeNotifyIcon);
  f.Action("FreeUpgradeBaseLevel", [this] { FreeUpgradeBaseLevel(); });
  f.Action("WatchVideo", [this] { WatchVideo(); });
  f.Action("UpgradeBaseLevel", [this] {
    auto* line = _line.Get();
    // Checked again at the press, since the balance may have changed since the button was drawn. A
    // line that is gone also ends in the tooltip branch.
    if (line && line->CanPurchaseBaseLevel()) {
      UpgradeBaseLevel();
    } else {
      ShowNotEnoughCurrency();
    }
  });
}

// The screen gets its success view, tooltip and stat icons from the view that opens it. This must
// come before Show, which passes the icons to the stat panels.
void MergeableGeneratorItemBaseLevelUpgradeScreen::SetUpgradedView(MergeableGeneratorItemBaseLevelUpgradedView* view,
                                                                   ActionFailedTooltip* tooltip,
                                                                   MergeableGeneratorStatIconsSheet* icons) {
  _upgradeSuccessView.Reset(view);
  _cannotBuyTooltip.Reset(tooltip);
  _statIcons.Reset(icons);
}

// Null when the line is gone or has no model, so callers must check the result.
CurrencyController* MergeableGeneratorItemBaseLevelUpgradeScreen::PurchaseCurrency() const {
  auto* line = _line.Get();
  return line && line->HasModel() ? line->Model().PurchaseCurrency() : nullptr;
}

// Prepares the popup for one line: current and next item, price buttons, stat rows and a listener
// on the purchase currency. It may run again on the same screen for another line, so state from
// the last opening is reset first.
bool MergeableGeneratorItemBaseLevelUpgradeScreen::Show(MergeableGeneratorController& line,
                                                        const MergeableGeneratorStyle& style) {
  _line.Reset(&line);
  _style = style;
  _upgraded = false;
  const int level = line.BaseItemLevel();
  ShowItem(GetEngine(), style, level, _currentLevelItemIcon.Get(), _currentLevelItemNameText.Get());
  ShowItem(GetEngine(), style, level + 1, _nextLevelItemIcon.Get(), _nextLevelItemNameText.Get());
  if (_generatorNameText) _generatorNameText->SetText(style.GetGeneratorName(GetEngine(), level));
  _previousCanUpgradeBaseLevel = false;
  // Dropped even if the new line has no currency; otherwise the popup would go on reacting to the
  // previous line's.
  _currencyChange.Remove();
  if (CurrencyController* currency = PurchaseCurrency())
    _currencyChange = currency->OnChange.Subscribe(*this, [this](double) {
      auto* line = _line.Get();
      const bool can = line && line->CanPurchaseBaseLevel();
      // Redraws only when the answer flips. With a cost of 100, going from 40 to 90 changes
      // nothing, and going from 90 to 120 updates the buttons.
      if (can != _previousCanUpgradeBaseLevel) UpdateButton(can);
    });
  const bool can = line.CanPurchaseBaseLevel();
  // Called directly and not through the flip test: the remembered answer starts as false, so an
  // upgrade that cannot be paid yet would otherwise never get its buttons set.
  UpdateButton(can);
  _infoText->SetParameter("ITEM_NAME", style.ViewKey() + "_ItemName", true);
  // The rows compare the base item now with the one the upgrade brings: a row shows its level's stat after the
  // one below.
  for (auto& panel : _statPanels)
    if (panel) panel->Initialize(line, level + 1, _statIcons.Get());
  // Raised only if the upgrade is affordable at opening, the same condition WatchVideo asks for
  // before it shows an ad.
  if (can) OnCanWatchAd(GetEngine()).Raise(AdKey, "REWARDED");
  return PopupScreen::Show();
}

// Chooses between two layouts by cost: above zero the paid and video buttons show, otherwise the
// free button alone. A line that is gone counts as cost 0, and a press then does nothing because
// UpgradeOnHide checks the line again.
void MergeableGeneratorItemBaseLevelUpgradeScreen::UpdateButton(bool can) {
  auto* line = _line.Get();
  const double cost = line ? line->UpgradeBaseLevelCost() : 0;
  if (cost > 0) {
    if (_freeUpgradeButton) _freeUpgradeButton->SetActive(false);
    if (_upgradeButton) {
      _upgradeButton->SetActive(true);
      // Only the picture is greyed here; the button is not made uninteractable, so a press without
      // enough currency can still bring up the tooltip.
      if (auto* image = _upgradeButton->GetComponent<Image>()) image->SetGrey(!can);
    }
    _upgradeNotifyIcon->SetActive(can);
    if (_upgradeVideoButton) {
      _upgradeVideoButton->SetActive(true);
      // Unlike the paid button, this one is really disabled, as WatchVideo returns silently when
      // the upgrade is not affordable.
      if (auto* button = _upgradeVideoButton->GetComponent<Button>()) button->SetInteractable(can);
      if (auto* image = _upgradeVideoButton->GetComponent<Image>()) image->SetGrey(!can);
    }
    CurrencyController* currency = PurchaseCurrency();
    CurrencyStyle* style = currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
    // Without a currency style the cost is still shown, as a plain shortened number.
    if (_costText) _costText->SetText(style ? style->FormatCurrency(cost) : BigNumbersHelper::FormatWithSuffix(cost));
  } else {
    if (_freeUpgradeButton) _freeUpgradeButton->SetActive(true);
    if (_upgradeButton) _upgradeButton->SetActive(false);
    if (_upgradeVideoButton) _upgradeVideoButton->SetActive(false);
  }
  // Kept for the currency listener, which compares the next answer with this one.
  _previousCanUpgradeBaseLevel = can;
}

// The purchase reports whether it went through, and the success popup opens only if it did.
void MergeableGeneratorItemBaseLevelUpgradeScreen::UpgradeBaseLevel() {
  UpgradeOnHide([](MergeableGeneratorController& line) { return line.TryPurchaseBaseLevel(); });
}

// Raises the level without payment and always counts as done. Both the free button and a rewarded
// ad end here.
void MergeableGeneratorItemBaseLevelUpgradeScreen::FreeUpgradeBaseLevel() {
  UpgradeOnHide([](MergeableGeneratorController& line) {
    line.UpgradeBaseLevel();
    return true;
  });
}

void MergeableGeneratorItemBaseLevelUpgradeScreen::UpgradeOnHide(
    std::function<bool(MergeableGeneratorController&)> upgrade) {
  // Once hiding, a second press must not pay or raise again.
  if (!IsVisible()) return;
  _upgraded = true;
  // The callback gets its own handles and style, so it works with the line this press was meant
  // for even if the members are set again for another one.
  Handle<MergeableGeneratorController> line = _line;
  Handle<MergeableGeneratorItemBaseLevelUpgradedView> success = _upgradeSuccessView;
  MergeableGeneratorStyle style = _style;
  // Subscribed before Hide is called, so the notice cannot be missed even if it is raised at once.
  // The line is tested before the upgrade runs, and a false result skips the success popup.
  OnHide.Subscribe(*this, [line, success, style, upgrade = std::move(upgrade)] {
    if (!line || !upgrade(*line)) return;
    if (success) success->Show(*line, style);
  });
  Hide();
}

namespace {
// An empty type that serves only as the key of the event below, which is kept by the engine and
// not in a static.
struct CanWatchAdEvent {};
}  // namespace
Event<const std::string&, const std::string&>& MergeableGeneratorItemBaseLevelUpgradeScreen::OnCanWatchAd(
    Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, const std::string&, const std::string&>();
}

// Offers the raise for a watched ad. Visibility and price are checked before the ad, and
// visibility is checked once more in UpgradeOnHide when the reward arrives.
void MergeableGeneratorItemBaseLevelUpgradeScreen::WatchVideo() {
  if (!IsVisible()) return;
  auto* line = _line.Get();
  if (!line || !line->CanPurchaseBaseLevel()) return;
  auto* ads = GetEngine().TryService<IRewardedAdRequest>();
  if (!ads) {
    Log::Warn("BaseLevelUpgrade", "no rewarded ads in this game");
    return;
  }
  // Without a connection no reward is given; a reward that comes after the popup went does nothing.
  ads->ShowRewardedAd(
      AdKey,
      [this, watch = Watch()](bool rewarded) {
        // The watch must be tested before any member is touched, since the screen may have been
        // destroyed while the ad ran.
        if (rewarded && watch.Alive()) FreeUpgradeBaseLevel();
      },
      false);
}

// The tooltip gets the styles of the missing currencies, here at most one. Without a currency, a
// model or a style the list is empty and the tooltip is still shown.
void MergeableGeneratorItemBaseLevelUpgradeScreen::ShowNotEnoughCurrency() {
  ActionFailedTooltip* tooltip = _cannotBuyTooltip.Get();
  CurrencyController* currency = PurchaseCurrency();
  if (!tooltip) return;
  std::vector<const CurrencyStyle*> styles;
  if (currency && currency->Model())
    if (auto* style = currency->Model()->GetCurrencyStyle()) styles.push_back(style);
  tooltip->ShowNotEnoughCurrency(styles);
}

void MergeableGeneratorItemBaseLevelUpgradeView::Describe(Fields& f) {
  View::Describe(f);
  f.Required("_upgradeSuccessView", _upgradeSuccessView);
  f.Required("_cannotBuyTooltip", _cannotBuyTooltip);
  f.Required("_mergeableGeneratorStatIconsSheet", _mergeableGeneratorStatIconsSheet);
}

void MergeableGeneratorItemBaseLevelUpgradeView::Show(MergeableGeneratorController& line,
                                                      const MergeableGeneratorStyle& style) {
  Handle<MergeableGeneratorController> target(&line);
  ExecuteWhenScreenIsCreate([this, target, style] {
    if (!target || !Screen()) return;
    Screen()->SetUpgradedView(_upgradeSuccessView.Get(), _cannotBuyTooltip.Get(),
                              _mergeableGeneratorStatIconsSheet.Get());
    if (Screen()->Show(*target, style)) OnScreenShown(ViewManager::EScreen::UpgradeGeneratorPurchaseLevel);
  });
}

// --- item unlocked

void MergeableGeneratorItemUnlockedScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_itemIcon", _itemIcon);
  f.Required("_itemNameText", _itemNameText);
  f("_statPanels", _statPanels);
}

bool MergeableGeneratorItemUnlockedScreen::Show(MergeableGeneratorController& line, int level,
                                                const MergeableGeneratorStyle& style,
                                                const MergeableGeneratorStatIconsSheet* icons) {
  ShowItem(GetEngine(), style, level, _itemIcon.Get(), _itemNameText.Get());
  // The rows take the unlocked level itself, where the upgrade popup passes the level after the
  // current one.
  for (auto& panel : _statPanels)
    if (panel) panel->Initialize(line, level, icons);
  return PopupScreen::Show();
}

void MergeableGeneratorItemUnlockedScreen::PlayOpenSound() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlaySuccessSfx();
}

void MergeableGeneratorItemUnlockedView::Describe(Fields& f) {
  View::Describe(f);
  f.Required("_restaurantsStylesheet", _restaurantsStylesheet);
  f("_modulesManager", _modulesManager);
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f.Required("_mergeableGeneratorStatIconsSheet", _mergeableGeneratorStatIconsSheet);
}

void MergeableGeneratorItemUnlockedView::Start() {
  // A manager set in the data wins; otherwise the one of the current scene is used.
  ModulesManager* modules =
      _modulesManager ? _modulesManager.Get() : GetEngine().Service<ScenesManager>().CurrentModulesManager();
  // The lines can be subscribed to only once the production controller holds them, so Setup waits
  // for the load.
  if (modules) modules->WhenLoaded(*this, [this] { Setup(); });
}

void MergeableGeneratorItemUnlockedView::Setup() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (!module || !module->Controller()) return;
  for (MergeableGeneratorController* line : module->Controller()->Generators()) {
    if (!line) continue;
    line->OnUnlockNewItem.Subscribe(*this, [this](MergeableGeneratorController& line, int level) {
      if (!line.HasModel()) return;
      // The style depends on the restaurant as well as the line; without one there is nothing to
      // show, and the unlock is not announced.
      const MergeableGeneratorStyle* style =
          _restaurantsStylesheet->LineStyle(_multiManagementModule.Get(), line.Model());
      if (!style) return;
      // A merge counts at the release; its animation on the board plays before the new item is announced.
      Handle<MergeableGeneratorController> target(&line);
      GetEngine().Service<Routines>().Delay(*this, kMergeAnimationSeconds, [this, target, level, style] {
        if (target) Show(*target, level, *style);
      });
    });
  }
}

// Opens the announcement at once or stores it for later. A view that already has its screen goes
// straight to Open.
void MergeableGeneratorItemUnlockedView::Show(MergeableGeneratorController& line, int level,
                                              const MergeableGeneratorStyle& style) {
  // A raise of the base level opens its own popup a little later: the new item waits for it to close.
  const bool raised = level <= line.BaseItemLevel();
  // A popup that comes first (the welcome-back on its way) holds the announcement back as it does a deal.
  if (!HasScreen() && (raised || !GetEngine().Service<ViewManager>().AutomaticPopupsMayOpen())) {
    // The newest item wins: the popup announces the highest one reached meanwhile.
    _pendingLine.Reset(&line);
    _pendingLevel = level;
    _pendingStyle = style;
    // Checked a moment after each popup closes, since the next one may still be on its way; a raise without
    // a popup of its own (a reward) does not leave the announcement waiting either.
    if (!_waitForScreens.Active())
      _waitForScreens =
          GetEngine().Service<ViewManager>().OnCurrentScreenHideEnd.Subscribe(*this, [this] { CheckSoon(); });
    CheckSoon();
    return;
  }
  Open(line, level, style);
}

void MergeableGeneratorItemUnlockedView::Open(MergeableGeneratorController& line, int level,
                                              const MergeableGeneratorStyle& style) {
  // Lines fed by a warehouse use the transport screen, the others the food screen. The key is set
  // before the screen is asked for.
  _currentKey = line.SourceWarehouse() ? "MergeableTransportItemUnlockedScreen" : "MergeableFoodItemUnlockedScreen";
  Handle<MergeableGeneratorController> target(&line);
  ExecuteWhenScreenIsCreate([this, target, level, style] {
    if (!target || !Screen()) return;
    if (Screen()->Show(*target, level, style, _mergeableGeneratorStatIconsSheet.Get()))
      OnScreenShown(ViewManager::EScreen::GeneratorItemUnlocked);
  });
}

// Each call restarts the half second, so popups that close in quick succession lead to one check:
// closings at 0 and 0.3 seconds are checked at 0.8.
void MergeableGeneratorItemUnlockedView::CheckSoon() {
  _fallback.Stop();
  _fallback = GetEngine().Service<Routines>().Delay(*this, 0.5, [this] { ShowWhenAlone(); });
}

void MergeableGeneratorItemUnlockedView::ShowWhenAlone() {
  // Still blocked: the stored item and the subscription stay, and the next popup to close starts
  // another check.
  if (!GetEngine().Service<ViewManager>().AutomaticPopupsMayOpen()) return;
  // The wait ends before the popup opens, so this popup's own closing does not start another
  // check, and a later unlock can subscribe afresh.
  _waitForScreens.Remove();
  _fallback.Stop();
  MergeableGeneratorController* line = _pendingLine.Get();
  // Emptied before opening, so the same item is not announced twice. If the line is gone
  // meanwhile, the announcement is dropped.
  _pendingLine.Reset(nullptr);
  if (line) Open(*line, _pendingLevel, _pendingStyle);
}

}  // namespace bw

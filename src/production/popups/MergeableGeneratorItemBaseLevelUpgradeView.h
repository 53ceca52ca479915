// The line popups: raising a line's base item level (pay, or free when it costs nothing), the confirmation of
// the raise, and the announcement of a new highest item; with the stat rows they share.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "production/board/RestaurantsStylesheet.h"

namespace bw {

class Image;
class Text;
class LocalizedText;
class Button;
class ActionFailedTooltip;
class ModulesManager;
class MultiManagementModule;
class MergeableGeneratorsModule;
class MergeableGeneratorStatIconsSheet;

// One stat of a line at a level, with the previous level's value before it when asked.
class MergeableGeneratorItemStatPanel : public UiBehaviour {
 public:
  enum class EStatType {
    IncomePerSecond = 0,
    EarningsPerCycle = 1,
    LoadTime = 2,
    MovementSpeed = 3,
    GeneratorIncome = 4,
    LoadSpeed = 5
  };
  void Describe(Fields& f) override;
  // Without a sheet, or without an icon for this line and stat, the row shows no icon.
  void Initialize(MergeableGeneratorController& line, int level, const MergeableGeneratorStatIconsSheet* sheet);
  std::string GetStat(MergeableGeneratorController& line, int level) const;
  // Whether the line's temporary multipliers (a boost) reach the threshold for this stat.
  bool Highlighted(const MergeableGeneratorController& line) const;
  void SetParts(Text* text, Image* icon, LocalizedText* label, int statType);

 private:
  std::string StatText(MergeableGeneratorController& line, int level) const;

  Ref<Text> _text;
  Ref<Image> _icon;
  Ref<LocalizedText> _localize;
  bool _showPreviousLevel = false;
  bool _calcMultipliers = true;
  int32_t _statType = 0;
  Color _changedColor = Color::Hex("#6fcf3f");
  float _minMultiplierToChangeColor = 0.05f;
};

class MergeableGeneratorItemBaseLevelUpgradedScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  bool Show(MergeableGeneratorController& line, int level, const MergeableGeneratorStyle& style);
  using PopupScreen::Show;

 protected:
  void PlayOpenSound() override;

 private:
  Ref<Image> _oldItemIcon, _newItemIcon;
  Ref<Text> _oldItemNameText, _newItemNameText, _mergeName;
  Ref<LocalizedText> _localize;
};

class MergeableGeneratorItemBaseLevelUpgradedView : public View<MergeableGeneratorItemBaseLevelUpgradedScreen> {
 public:
  void Show(MergeableGeneratorController& line, const MergeableGeneratorStyle& style);
};

class MergeableGeneratorItemBaseLevelUpgradeScreen : public PopupScreen {
 public:
  static constexpr const char* AdKey = "mergeLevelUp";
  void Describe(Fields& f) override;
  bool Show(MergeableGeneratorController& line, const MergeableGeneratorStyle& style);
  using PopupScreen::Show;
  void SetUpgradedView(MergeableGeneratorItemBaseLevelUpgradedView* view, ActionFailedTooltip* tooltip,
                       MergeableGeneratorStatIconsSheet* icons);
  void FreeUpgradeBaseLevel();
  void UpgradeBaseLevel();
  void ShowNotEnoughCurrency();
  Object* FreeUpgradeButton() const { return _freeUpgradeButton.Get(); }
  MergeableGeneratorController* GeneratorController() const { return _line.Get(); }
  // A free raise for a rewarded ad; offered only while the paid raise is affordable.
  void WatchVideo();
  static Event<const std::string&, const std::string&>& OnCanWatchAd(Engine& engine);

 protected:
  bool PlaysCloseSound() const override { return !_upgraded && PopupScreen::PlaysCloseSound(); }

 private:
  void UpdateButton(bool can);
  // Hides the screen and raises the line once it is hidden, showing the success when upgrade says it was raised.
  void UpgradeOnHide(std::function<bool(MergeableGeneratorController&)> upgrade);
  CurrencyController* PurchaseCurrency() const;

  Ref<Image> _currentLevelItemIcon, _nextLevelItemIcon;
  Ref<Text> _currentLevelItemNameText, _nextLevelItemNameText, _costText, _generatorNameText;
  Ref<LocalizedText> _infoText;
  std::vector<Ref<MergeableGeneratorItemStatPanel>> _statPanels;
  Ref<Object> _freeUpgradeButton, _upgradeButton, _upgradeVideoButton;
  Ref<Object> _upgradeNotifyIcon;
  Handle<MergeableGeneratorController> _line;
  MergeableGeneratorStyle _style;
  bool _previousCanUpgradeBaseLevel = false;
  bool _upgraded = false;
  Handle<MergeableGeneratorItemBaseLevelUpgradedView> _upgradeSuccessView;
  Handle<ActionFailedTooltip> _cannotBuyTooltip;
  Handle<MergeableGeneratorStatIconsSheet> _statIcons;
  Subscription _currencyChange;
};

class MergeableGeneratorItemBaseLevelUpgradeView : public View<MergeableGeneratorItemBaseLevelUpgradeScreen>,
                                                   public IBaseLevelUpgradeOpener {
 public:
  void Describe(Fields& f) override;
  void Show(MergeableGeneratorController& line, const MergeableGeneratorStyle& style) override;

 private:
  Ref<MergeableGeneratorItemBaseLevelUpgradedView> _upgradeSuccessView;
  Ref<ActionFailedTooltip> _cannotBuyTooltip;
  Ref<MergeableGeneratorStatIconsSheet> _mergeableGeneratorStatIconsSheet;
};

class MergeableGeneratorItemUnlockedScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  bool Show(MergeableGeneratorController& line, int level, const MergeableGeneratorStyle& style,
            const MergeableGeneratorStatIconsSheet* icons);
  using PopupScreen::Show;

 protected:
  void PlayOpenSound() override;

 private:
  Ref<Image> _itemIcon;
  Ref<Text> _itemNameText;
  std::vector<Ref<MergeableGeneratorItemStatPanel>> _statPanels;
};

// Hears every line of the restaurant and announces each new highest item.
class MergeableGeneratorItemUnlockedView : public View<MergeableGeneratorItemUnlockedScreen> {
 public:
  // The length of a merge on the board, which plays out before a new item is announced.
  static constexpr float kMergeAnimationSeconds = 0.3f;
  void Describe(Fields& f) override;
  void Show(MergeableGeneratorController& line, int level, const MergeableGeneratorStyle& style);
  std::string AssetKey() const override { return _currentKey; }

 protected:
  void Start() override;

 private:
  void Setup();
  // Opened over another popup (a base-level raise that reaches a new item) or while the welcome-back is on its
  // way, it waits for the stack to empty and the hold to go.
  void CheckSoon();
  void ShowWhenAlone();
  void Open(MergeableGeneratorController& line, int level, const MergeableGeneratorStyle& style);
  AssetRef<RestaurantsStylesheet> _restaurantsStylesheet;
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  Ref<MergeableGeneratorStatIconsSheet> _mergeableGeneratorStatIconsSheet;
  std::string _currentKey = "MergeableFoodItemUnlockedScreen";
  Handle<MergeableGeneratorController> _pendingLine;
  int _pendingLevel = 0;
  MergeableGeneratorStyle _pendingStyle;
  Subscription _waitForScreens;
  RoutineHandle _fallback;
};

}  // namespace bw

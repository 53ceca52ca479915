// The building-upgrade popup: buying the next level (price, build or upgrade label, stat panels) and, while the
// upgrade runs, its remaining time with an ad that ends it once the time is up; and the view that opens it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/routines/Routine.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "production/board/BuildingStyle.h"

namespace bw {

// Declares a popup screen, the view that opens it and the stat rows inside it. The view holds the
// scene's ad view, success view and tooltip and lends them to the screen, which keeps them as
// handles. The screen owns the flow between buying and waiting, and talks to its rows only through
// the row interface, so a new kind of row needs no change in the screen. A row gets the screen
// first, then the building, and is disposed with the screen.
class ActionFailedTooltip;
class AdView;
class BuildingController;
class BuildingUpgradedView;
class Button;
class Image;
class LocalizedText;
class MergeableGeneratorsModule;
class RestaurantStyle;
class Slider;
class SpecialImprovementsModule;
class Text;
class UpgradeBuildingScreen;

// One row of the upgrade popup that shows what the next level brings.
class IBuildingStatPanel : public UiBehaviour {
 public:
  // Called on every setup of the popup, so a row must be able to take a new building without a
  // Dispose in between.
  virtual void Set(BuildingController& building) = 0;
  virtual void Setup(UpgradeBuildingScreen& screen) = 0;
  virtual void Dispose() = 0;
};

class UpgradeBuildingScreen : public PopupScreen {
 public:
  // Used both for the ad request and for the OnCanWatchAd report, so the offer and the ad carry
  // the same key.
  static constexpr const char* EndUpgradeAdKey = "specialImprovementLevelUp";
  // Heard by ad analytics only.
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;
  bool Show(BuildingController& building, const BuildingStyle& style, RestaurantStyle* restaurantStyle);
  using PopupScreen::Show;
  void Setup(BuildingController& building, const BuildingStyle& style, RestaurantStyle* restaurantStyle);

  void Purchase();
  void ViewAd();
  void ShowNotEnoughCurrency();

  void SetParts(AdView* ads, BuildingUpgradedView* upgraded, ActionFailedTooltip* tooltip,
                SpecialImprovementsModule* improvements);
  BuildingController* Building() const { return _buildingController.Get(); }
  RestaurantStyle* GetRestaurantStyle() const { return _restaurantStyle.Get(); }
  const BuildingStyle& GetBuildingStyle() const { return _buildingStyle; }
  SpecialImprovementsModule* BuildingSpecialImprovementsModule() const { return _improvements.Get(); }
  bool InPurchaseState() const { return _purchaseState; }

 protected:
  // Mutes the close sound when the popup closes because an ad ended the upgrade; otherwise the
  // base class decides.
  bool PlaysCloseSound() const override { return !_upgraded && PopupScreen::PlaysCloseSound(); }
  void OnDestroy() override;

 private:
  // Each state setter first clears the routine and the currency subscriptions, so either may
  // follow the other or itself.
  void SetPurchaseState();
  void SetUpgradingState();
  void RefreshPurchaseButton();
  void RefreshTime();
  void OnAdEnd(bool rewarded);
  void DropCurrencySubscriptions();

  std::vector<Ref<IBuildingStatPanel>> _buildingStatPanels;
  Ref<Object> _closeButton;
  Ref<LocalizedText> _levelParams, _infoLocalize, _purchaseTextLocalize, _unlockButtonLocalize, _titleLocalize;
  Ref<Text> _costText, _remainingTimeText;
  Ref<Image> _buildingIcon;
  Ref<Button> _purchaseButton, _endUpgradeButton;
  Ref<Slider> _progressSlider;
  Ref<Object> _purchasePanel, _upgradePanel, _adIcon;
  // Both colours go to the cost text, which is rebuilt on each refresh; these defaults hold unless
  // the authored fields replace them.
  Color _canBuyColor = Color::Hex("#ffffff");
  Color _cannotBuyColor = Color::Hex("#f2594b");

  // Set by Setup and null before it, or once the building is gone, so every use of Building() in
  // the screen checks the result.
  Handle<BuildingController> _buildingController;
  BuildingStyle _buildingStyle;
  Handle<RestaurantStyle> _restaurantStyle;
  Handle<AdView> _adView;
  Handle<BuildingUpgradedView> _upgradedView;
  Handle<ActionFailedTooltip> _cannotBuyTooltip;
  Handle<SpecialImprovementsModule> _improvements;
  bool _upgraded = false;
  bool _purchaseState = true;
  // Runs only in the upgrading state while time remains.
  RoutineHandle _timeRoutine;
  // Filled only in the purchase state, with one entry for each price that has a currency
  // controller.
  std::vector<Subscription> _currencySubscriptions;
  Subscription _canEndSubscription;
  OperationPtr _iconLoad;
};

class UpgradeBuildingView : public View<UpgradeBuildingScreen> {
 public:
  void Describe(Fields& f) override;
  void Show(BuildingController& building, const std::string& screenKey, const BuildingStyle& style,
            RestaurantStyle* restaurantStyle);
  AdView* AdsView() const { return _adsView.Get(); }
  BuildingUpgradedView* GetBuildingUpgradedView() const { return _buildingUpgradedView.Get(); }
  ActionFailedTooltip* CannotBuyTooltip() const { return _cannotBuyTooltip.Get(); }
  SpecialImprovementsModule* BuildingSpecialImprovementsModule() const {
    return _buildingSpecialImprovementsModule.Get();
  }
  MergeableGeneratorsModule* UpgradeCurrencyGeneratorsModule() const { return _upgradeCurrencyGeneratorsModule.Get(); }

 private:
  Ref<AdView> _adsView;
  Ref<BuildingUpgradedView> _buildingUpgradedView;
  Ref<ActionFailedTooltip> _cannotBuyTooltip;
  AssetRef<SpecialImprovementsModule> _buildingSpecialImprovementsModule;
  AssetRef<MergeableGeneratorsModule> _upgradeCurrencyGeneratorsModule;
};

// The stat of the line that a building's base-level reward raises: its value now and after the next upgrade.
class GeneratorBuildingStatPanel : public IBuildingStatPanel {
 public:
  // The values follow the order of the names given to BW_ENUM_NAMES; a new stat needs a name there
  // and a case in the switch of Set.
  enum class StatType { MaxStorage = 0, Power = 1, LoadTime = 2 };
  void Describe(Fields& f) override;
  void Set(BuildingController& building) override;
  // Only stores the screen. Without a restaurant style from it, Set falls back to the key of the
  // line's group.
  void Setup(UpgradeBuildingScreen& screen) override { _context.Reset(&screen); }
  void Dispose() override;

 private:
  StatType _statType = StatType::Power;
  Ref<Image> _icon;
  Ref<LocalizedText> _description;
  Ref<Text> _effect;
  Color _nextLevelColor = Color::Hex("#6fcf3f");
  Handle<UpgradeBuildingScreen> _context;
  OperationPtr _iconLoad;
};

}  // namespace bw

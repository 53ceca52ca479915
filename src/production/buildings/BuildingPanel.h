// A building in the restaurant's yard: its look (a placeholder until built), its name, the button for its state
// (build, upgrade or collect), and while it upgrades a progress bar with a currency skip and an ad that cuts it.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "framework/behaviours/Behaviours.h"
#include "production/board/BuildingStyle.h"

namespace bw {

class ActionFailedTooltip;
class AdView;
class BuildingController;
class BuildingModel;
class BuildingUpgradedView;
class ConfirmPurchaseView;
class LocalizedText;
class ModulesManager;
class MultiManagementModule;
class RestaurantStyle;
class RestaurantsStylesheet;
class Slider;
class Text;
class UpgradeBuildingView;

class BuildingPanel : public UiBehaviour {
 public:
  static constexpr const char* SpecialImprovementReduceTimeAdKey = "specialImprovementBuildingSkip";
  static constexpr const char* EndUpgradeAdKey = "specialImprovementLevelUp";
  static constexpr const char* AdIconPrefix = "<size=1.4em><voffset=-0.07><sprite name=Ad></voffset></size>";
  // Heard by analytics only.
  static Event<BuildingController&, double>& OnPurchaseSkip(Engine& engine);
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;

  void ShowUpgradeBuildingView();
  void ReduceTimeAd();
  void ReduceTimeAdEndCallback(bool rewarded);
  void UnlockAd();
  void Unlock();
  void PurchaseSkipTime();

  BuildingController* Building() const { return _buildingController.Get(); }
  bool Initialized() const { return _initialized; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void SetButtonState();
  void ShowLook(bool built);
  // A built look grows grander with the level.
  void ShowLookLevel();
  void RefreshSkipPrice();
  void RefreshProgress();
  void StartRoutines();
  Routine ProgressRoutine();
  Routine AdTextRoutine();
  void OnPurchaseUpgrade();
  void OnLevelChange(int level);
  void SetActive(Object* object, bool active);

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<BuildingModel> _buildingModel;
  AssetRef<RestaurantsStylesheet> _stylesheet;
  std::string _upgradeBuildingScreenKey = "UpgradeBuildingScreen";
  Ref<UpgradeBuildingView> _upgradeBuildingView;
  Ref<BuildingUpgradedView> _buildingUpgradedView;
  Ref<ConfirmPurchaseView> _confirmPurchaseView;
  Ref<AdView> _adView;
  Ref<ActionFailedTooltip> _cannotBuyTooltip;
  Ref<Object> _buildingSlot;
  Ref<Object> _upgradeButton, _upgradeNotifyIcon, _unlockButton, _buildButton;
  Ref<LocalizedText> _upgradeButtonTextParams, _buildingNameTextLocalize;
  Ref<Object> _upgradePanel, _reduceTimePanel;
  Ref<Slider> _remainingTimeSlider;
  Ref<Text> _sliderText, _unlockInmediatlyText, _reduceTimeText;
  // The ad button's face, and the one it takes once the skip costs no video: purple always means an ad.
  Ref<Image> _reduceTimeImage;
  AssetRef<Sprite> _adSprite, _freeSkipSprite;
  Color _canBuyColor = Color::Hex("#ffffff");
  Color _cannotBuyColor = Color::Hex("#f2594b");

  Handle<Object> _building;
  Handle<BuildingController> _buildingController;
  BuildingStyle _buildingStyle;
  Handle<RestaurantStyle> _restaurantStyle;
  bool _initialized = false;
  RoutineHandle _progressRoutine, _adTextRoutine;
  OperationPtr _lookLoad;
  Subscription _loadSubscription, _confirmSubscription, _confirmHideSubscription;
  std::vector<Subscription> _subscriptions;
};

}  // namespace bw

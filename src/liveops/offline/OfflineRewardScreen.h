// The welcome-back popup: how long the player was away and what the restaurant earned meanwhile (already paid by
// production), a rewarded video that multiplies it, and the short popup that shows the multiplied amount. The
// coins reach the HUD counter once, as the burst of whichever way the player leaves. Beside them, two offers tied
// to the earnings (the deal chain that lengthens the time away that pays, and the deal that multiplies income)
// and one other active deal, promoted.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/INumberTexts.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/screens/ScreenBehaviour.h"

namespace bw {

class CurrencyController;
class OfflineRewardView;
class DealController;
class SpecialImprovement;
class OfflineTimeMultiplyActionController;
class MergeableGeneratorsController;

class OfflineRewardAdSuccessPopUp : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Show(double originalIncome, float offlineRewardMultiplier, OfflineRewardView& view);
  // Only once the take button has popped in.
  void Close();
  double OfflineRewardIncome() const { return _offlineRewardIncome; }
  // The parts content binds by path, for popups built in code.
  void SetParts(Graphic* overlay, Object* panel, Button* takeButton) {
    _overlay.Set(overlay);
    _panel.Set(panel);
    _takeRewardButton.Set(takeButton);
  }
  Event<> OnClose;

 protected:
  void Awake() override;

 private:
  Ref<Graphic> _overlay;
  Ref<Object> _panel;
  Ref<Text> _offlineIncomeText, _offlineIncomeAdRewardText;
  Ref<Button> _takeRewardButton;
  Ref<LocalizedText> _multiplierInfo;
  std::vector<Ref<Object>> _panelContent;
  double _offlineRewardIncome = 0;
  // The multiplied earnings, paid already, off the counter until the take button sends them.
  CurrencyViewHold _kept;
  Handle<OfflineRewardView> _offlineRewardView;
};

class OfflineRewardScreen : public ScreenBehaviour, public INumberTexts {
 public:
  static constexpr const char* AdKey = "offlineReward";
  // Analytics hears every offer of the video.
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);
  // Analytics hears every deal opened from the popup.
  static Event<DealController&>& OnInteractWithDeal(Engine& engine);

  void Describe(Fields& f) override;
  void Setup(OfflineRewardView& context);
  // False, with the amount flown to the counter, while this instance is visible or closing: it shows one
  // earning and closes once.
  bool Setup(double offlineTime, double offlineReward);
  bool IsVisible() const override { return _isVisible; }
  bool Show() override;
  bool Show(double offlineTime, double offlineReward) { return Setup(offlineTime, offlineReward) && Show(); }
  void Hide() override;
  bool Back() override;
  void Close(bool watchedAd);
  void HideEnd();
  void WatchVideo();
  void ShowMultiplyIncomeDealScreen();
  void ShowImproveOfflineMaxTimeDealScreen();
  void ShowOfferwallDeal();
  // The first deal of the offline-time chain that is active now, or none.
  DealController* GetActiveUpgradeOfflineTimeDealController() const;
  DealController* OfferwallDeal() const { return _offerwallDeal.Get(); }
  // The amount as far as it has counted, the times and the promoted offer's line.
  void WriteNumbers() override;

  // From the start of its close until its release the instance takes no new earning.
  bool IsSpent() const { return _closing || _givenReward; }
  double OfflineReward() const { return _offlineReward; }
  double OfflineTime() const { return _offlineTime; }
  OfflineRewardAdSuccessPopUp* AdSuccessPopUp() const { return _offlineRewardAdSuccessPopUp.Get(); }
  void SetParts(Graphic* overlay, Object* panel, Text* rewardText, Button* watchButton, Button* hideButton,
                std::string adSuccessPopUpKey) {
    _overlayImage.Set(overlay);
    _rewardPanel.Set(panel);
    _rewardText.Set(rewardText);
    _watchVideoButton.Set(watchButton);
    _hideButton.Set(hideButton);
    _offlineRewardAdSuccessPopUpKey = std::move(adSuccessPopUpKey);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  CurrencyController* CollectCurrency() const;
  float MaxOfflineTime() const;
  float VideoMultiplier() const;
  void RewardAnimation();
  void ShowReward(double value);
  void SetTimeTexts();
  void SetHideButtonInteractable(bool interactable);
  void Burst(double amount, glm::vec3 from);
  void ShowAdSuccessPopUp();
  // After a paid video whose follow-up popup cannot be shown: its coins fly at once and the screen ends.
  void CloseWithoutAdSuccessPopUp();
  // The deal area: the offline-time offer, the income offer and the promoted deal.
  void SetupDealArea();
  void SetupOfflineTimeOffer();
  void SetupPromotedOffer();
  void WritePromotedValue();
  void OnDealPurchase(DealController& deal);
  void OpenDeal(DealController* deal);
  SpecialImprovement* OfflineTimeImprovement() const;
  SpecialImprovement* IncomeImprovement() const;
  OfflineTimeMultiplyActionController* FindOfflineTimeAction() const;
  MergeableGeneratorsController* Production() const;
  bool OfflineTimeChainOpen() const;
  // The factor by which the next level of the offline-time improvement lengthens the maximum; 1 once complete.
  double NextOfflineTimeFactor() const;
  void SetTimeText(Text* text, double seconds) const;
  CurrencyView* Counter() const;
  // Pays more of this popup's earnings: kept off the counter with the rest, or shown at once if they have flown.
  void PayMore(double amount);

  Ref<Graphic> _overlayImage;
  Ref<Object> _rewardPanel;
  Ref<Slider> _currentOfflineTimeBoostSlider;
  Ref<Slider> _nextOfflineTimeBoostSlider;
  Ref<Object> _separator;
  Ref<Text> _currentMaxOfflineTimeText, _nextMaxOfflineTimeText;
  Ref<LocalizedText> _offlineMaxTimeLocalizeText;
  Ref<Image> _upgradeOfflineTimeDealImage, _doubleGoldDealImage;
  Ref<Object> _lockImage;
  Ref<Object> _offlineTimeDealPanel, _allOfflineTimeDealsBoughtPanel;
  Ref<Button> _showDoubleIncomeDealButton;
  // The promoted deal: its panel slides in, its picture shows the deal, its text tells what it gives.
  Ref<Object> _offerwallPanel;
  Ref<Image> _offerwallPicture;
  Ref<LocalizedText> _offerwallInfoText;
  Ref<LocalizedText> _offlineTimeLocalizeText, _maxOfflineTimeLocalizeText, _watchVideoButtonLocalizeText;
  Ref<Text> _rewardText;
  Ref<Button> _watchVideoButton;
  Ref<Button> _hideButton;
  // The backdrop's tap area, which closes like the collect button.
  Ref<Button> _hideTrigger;
  std::string _offlineRewardAdSuccessPopUpKey;
  // Content authored beside a shared frame that rides on its window.
  std::vector<Ref<Object>> _panelContent;
  Handle<OfflineRewardView> _context;
  double _offlineReward = 0;
  double _shownReward = 0;
  // The earnings, paid already, off the counter until their coins fly.
  CurrencyViewHold _kept;
  double _offlineTime = 0;
  bool _isVisible = false;
  // Set up with an amount that has not been shown yet.
  bool _holdsUnshownReward = false;
  bool _closing = false;
  bool _mustShowAdSuccessPopUp = false;
  bool _givenReward = false;
  bool _watchingAd = false;
  Handle<OfflineRewardAdSuccessPopUp> _offlineRewardAdSuccessPopUp;
  bool _previousShowingElements = true;
  std::vector<bool> _previousLinksToStoreStates;
  Subscription _sliderValue;
  RoutineHandle _redeem;
  // The levels of the two improvements as last shown, and what they gave at that moment.
  int _improveOfflineTimeMaxTimeSpecialImprovementLevel = 0;
  int _multiplyIncomeSpecialImprovementLevel = 0;
  double _maxOfflineTimeAtLevel = 0;
  double _incomeMultiplierAtLevel = 1;
  Handle<DealController> _offerwallDeal;
  bool _dealsDirty = false;
  Subscription _dealPurchase, _dealPurchasedHide, _offerwallInactive;
  OperationPtr _upgradeIconLoad, _offerwallLoad;
  TweenHandle _offerwallMove;
};

}  // namespace bw

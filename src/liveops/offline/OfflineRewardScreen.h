// The welcome-back popup: how long the player was away and what the restaurant earned meanwhile (already paid by
// production), a rewarded video that multiplies it, and the short popup that shows the multiplied amount. The
// coins reach the HUD counter once, as the burst of whichever way the player leaves.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "presentation/screens/ScreenBehaviour.h"

namespace bw {

class CurrencyController;
class OfflineRewardView;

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
  Handle<OfflineRewardView> _offlineRewardView;
};

class OfflineRewardScreen : public ScreenBehaviour {
 public:
  static constexpr const char* AdKey = "offlineReward";
  // Analytics hears every offer of the video.
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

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

  Ref<Graphic> _overlayImage;
  Ref<Object> _rewardPanel;
  Ref<Slider> _currentOfflineTimeBoostSlider;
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
};

}  // namespace bw

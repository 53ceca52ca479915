// The boost popup: what the boost gives, the time left and what an ad would bring, and the ad itself, followed
// by its short success popup.
#pragma once
#include <string>

#include "engine/text/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/frameloop/UpdateManager.h"
#include "presentation/screens/PopupScreen.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "production/boost/TemporaryBoostVideoRewardedSuccessPopUp.h"

namespace bw {

// The popup combines three sources, the boost controller, the ads allowance and the reward, all
// found through the view passed to Setup. Setup must run before Show for the texts, slider ranges
// and subscriptions to be in place. From then on events refresh the values, and OnUpdate moves the
// countdown while a boost runs.
class TemporaryBoostController;
class TemporaryBoostReward;
class TemporaryBoostVideoRewardedView;

class TemporaryBoostVideoRewardedScreen : public PopupScreen, public IUpdatable {
 public:
  // Names this placement both in the ad request and in the OnCanWatchAd event, so listeners can
  // match the two.
  static constexpr const char* AdKey = "temporaryBoost";
  // Raised with the ad key and the rewarded ad type, on showing the popup and again once the
  // success popup has arrived, each time only if the allowance has actions left.
  static Event<std::string, std::string>& OnCanWatchAd(Engine& engine);

  void Describe(Fields& f) override;
  void Setup(TemporaryBoostVideoRewardedView& view);
  // False when the popup was already visible, in which case nothing is refreshed or announced.
  bool Show() override;
  void Hide() override;
  bool Back() override;
  // Acts only while visible and not already watching.
  void WatchVideo();
  // Called only while the screen is in the update list, which RefreshBoostValues joins and leaves.
  void OnUpdate() override { RefreshTimeLeft(); }
  std::string Name() const override { return GetObject().Name() + ".TemporaryBoostVideoRewardedScreen"; }
  bool WatchingAd() const { return _watchingAd; }
  Button* WatchVideoButton() const { return _watchVideoButton.Get(); }
  TemporaryBoostVideoRewardedSuccessPopUp* SuccessPopup() const { return _successPopup.Get(); }
  // The parts content binds by path, for screens built in code.
  void SetParts(Slider* timeLeft, Slider* nextBoost, LocalizedText* timeLeftText, Button* watchButton,
                std::string successKey) {
    _timeLeftSlider.Set(timeLeft);
    _nextBoostTimeSlider.Set(nextBoost);
    _timeLeftLocalize.Set(timeLeftText);
    _watchVideoButton.Set(watchButton);
    _boostSuccessKey = std::move(successKey);
  }

 protected:
  void OnDestroy() override;

 private:
  TemporaryBoostController* Boost() const;
  TimerActionRewardedController* Videos() const;
  TemporaryBoostReward* Reward() const;
  float RewardDuration() const;
  void RefreshBoostValues();
  void RefreshTimeLeft();
  void SetTimeLeftText(double seconds);
  void RefreshWatchButton();
  void OnAdEnd(bool rewarded);

  Ref<LocalizedText> _infoTextLocalizationParams;
  Ref<Object> _boostActiveEffect;
  Ref<Button> _watchVideoButton;
  Ref<Slider> _timeLeftSlider, _nextBoostTimeSlider;
  Ref<LocalizedText> _timeLeftLocalize;
  // Asset key of the success popup; when empty, the reward is still taken but no popup follows.
  std::string _boostSuccessKey;
  Handle<TemporaryBoostVideoRewardedView> _context;
  // A handle, because the popup releases its own instance after hiding; Back then finds it empty
  // and closes the screen instead.
  Handle<TemporaryBoostVideoRewardedSuccessPopUp> _successPopup;
  float _temporaryBoostMaxDuration = 0;
  // True from the ad request until its result arrives.
  bool _watchingAd = false;
  Subscription _boostChange, _timerRefresh;
};

}  // namespace bw

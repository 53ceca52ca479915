// The boost popup: what the boost gives, the time left and what an ad would bring, and the ad itself, with its
// short success popup; its scene-side view; and the HUD button that counts the boost down.
#pragma once
#include <string>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/frameloop/UpdateManager.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "production/boost/TemporaryBoostModule.h"

namespace bw {

class TemporaryBoostReward;
class TemporaryBoostVideoRewardedView;

// The player reads the news before a tap can close it: its template sets the delay.
class TemporaryBoostVideoRewardedSuccessPopUp : public PopupScreen {
 protected:
  void OnHideAnimationEnd() override;
};

class TemporaryBoostVideoRewardedScreen : public PopupScreen, public IUpdatable {
 public:
  static constexpr const char* AdKey = "temporaryBoost";
  static Event<std::string, std::string>& OnCanWatchAd();

  void Describe(Fields& f) override;
  void Setup(TemporaryBoostVideoRewardedView& view);
  bool Show() override;
  void Hide() override;
  bool Back() override;
  // Acts only while visible and not already watching.
  void WatchVideo();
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
  std::string _boostSuccessKey;
  Handle<TemporaryBoostVideoRewardedView> _context;
  Handle<TemporaryBoostVideoRewardedSuccessPopUp> _successPopup;
  Handle<UpdateManager> _updates;
  float _temporaryBoostMaxDuration = 0;
  bool _watchingAd = false;
  Subscription _boostChange, _timerRefresh;
};

class TemporaryBoostVideoRewardedView : public View<TemporaryBoostVideoRewardedScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  TimerActionRewardedModule* TemporaryBoostVideoRewardedModule() const { return _videosRewardedModule.Get(); }
  TemporaryBoostModule* GetTemporaryBoostModule() const { return _temporaryBoostModule.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }
  void SetParts(TimerActionRewardedModule* videos, TemporaryBoostModule* boost, AdView* ads) {
    _videosRewardedModule.Set(videos);
    _temporaryBoostModule.Set(boost);
    _adView.Set(ads);
  }

 protected:
  void InitializeScreen(TemporaryBoostVideoRewardedScreen& screen) override;

 private:
  AssetRef<TimerActionRewardedModule> _videosRewardedModule;
  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  Ref<AdView> _adView;
};

// The HUD button: its slider counts the boost down; its glow shows while one runs, its shine while none does.
class TemporaryBoostVideoRewardedButton : public SerializedUiBehaviour, public IUpdatable {
 public:
  void Describe(Fields& f) override;
  void OnUpdate() override;
  std::string Name() const override { return GetObject().Name() + ".TemporaryBoostVideoRewardedButton"; }
  void SetParts(TemporaryBoostModule* boost, Slider* slider, Object* activeEffect, Object* shine) {
    _temporaryBoostModule.Set(boost);
    _remainingTimeSlider.Set(slider);
    _activeEffect.Set(activeEffect);
    _shineEffect.Set(shine);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Setup();
  void RefreshActiveState();
  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  Ref<Slider> _remainingTimeSlider;
  // The time left in words beside the bar; optional.
  Ref<Text> _remainingTimeText;
  Ref<Object> _activeEffect;
  Ref<Object> _shineEffect;
  Handle<UpdateManager> _updates;
  Subscription _initialize, _boostChange;
};

}  // namespace bw

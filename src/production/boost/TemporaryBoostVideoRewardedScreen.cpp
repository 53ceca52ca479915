// The boost popup's values and countdown, its guarded ad with the free take of the boost reward, and the back key
// while an ad plays.
#include "production/boost/TemporaryBoostVideoRewardedScreen.h"

#include <fmt/format.h>

#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/audio/GameAudioController.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostReward.h"
#include "production/boost/TemporaryBoostVideoRewardedView.h"

namespace bw {

// The popup reaches its boost, ads allowance and reward through the view given to Setup, and
// redraws itself on two events, one for boost changes and one for the allowance timer. While a
// boost runs it is also in the per-frame update list to count down. WatchVideo starts an ad, and
// OnAdEnd takes the reward and opens the success popup. The flag _watchingAd is set between the
// two and blocks a second ad, Hide and Back.
BW_COMPONENT(TemporaryBoostVideoRewardedScreen, "TemporaryBoostVideoRewardedScreen");

namespace {
// An empty tag type whose only use is to key this class's event in the engine, so each engine has
// its own event instead of a global one.
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& TemporaryBoostVideoRewardedScreen::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void TemporaryBoostVideoRewardedScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_boostSuccessKey", _boostSuccessKey);
  f.Required("_boostActiveEffect", _boostActiveEffect);
  f.Required("_infoTextLocalizationParams", _infoTextLocalizationParams);
  f.Required("_watchVideoButton", _watchVideoButton);
  // Both sliders may be left out of the content, so each use checks them first.
  f("_timeLeftSlider", _timeLeftSlider);
  f("_nextBoostTimeSlider", _nextBoostTimeSlider);
  f.Required("_timeLeftLocalize", _timeLeftLocalize);
  f.Action("WatchVideo", [this] { WatchVideo(); });
}

// Looked up through the view on every call rather than cached, so the result is null before Setup,
// or once the view or its module is gone. Callers must check it.
TemporaryBoostController* TemporaryBoostVideoRewardedScreen::Boost() const {
  auto* view = _context.Get();
  auto* module = view ? view->GetTemporaryBoostModule() : nullptr;
  return module ? module->Controller() : nullptr;
}

TimerActionRewardedController* TemporaryBoostVideoRewardedScreen::Videos() const {
  auto* view = _context.Get();
  auto* module = view ? view->TemporaryBoostVideoRewardedModule() : nullptr;
  return module ? module->Controller() : nullptr;
}

// The module's reward setting can be of another type; the cast then gives null and RewardDuration
// reads 0.
TemporaryBoostReward* TemporaryBoostVideoRewardedScreen::Reward() const {
  auto* view = _context.Get();
  auto* module = view ? view->TemporaryBoostVideoRewardedModule() : nullptr;
  return module && module->Settings() ? dynamic_cast<TemporaryBoostReward*>(module->Settings()->Reward()) : nullptr;
}

float TemporaryBoostVideoRewardedScreen::RewardDuration() const {
  auto* reward = Reward();
  return reward ? reward->Duration() : 0;
}

// Can be called again with another view: values are refilled, and the old subscriptions are
// removed before new ones are made.
void TemporaryBoostVideoRewardedScreen::Setup(TemporaryBoostVideoRewardedView& view) {
  _context.Reset(&view);
  auto* boost = Boost();
  // Printed without decimals, so a multiplier of 2 reads "2"; without a controller it reads "0".
  _infoTextLocalizationParams->SetParameter("MULTIPLIER",
                                            fmt::format("{:.0f}", boost ? boost->PowerMultiplier() : 0.0f));
  _infoTextLocalizationParams->SetParameter("TIME", BigNumbersHelper::FormatAsTime(RewardDuration(), false, "{0:0.#}"));
  auto* module = view.GetTemporaryBoostModule();
  _temporaryBoostMaxDuration = module && module->Settings() ? module->Settings()->MaxDuration() : 0;
  // Both sliders share one scale in seconds, set before RefreshBoostValues gives them values.
  for (Slider* slider : {_timeLeftSlider.Get(), _nextBoostTimeSlider.Get()})
    if (slider) slider->SetRange(0, _temporaryBoostMaxDuration);
  RefreshBoostValues();
  RefreshWatchButton();
  _boostChange.Remove();
  _timerRefresh.Remove();
  if (boost) _boostChange = boost->OnActiveBoostChange.Subscribe(*this, [this] { RefreshBoostValues(); });
  if (auto* videos = Videos())
    _timerRefresh = videos->OnTimerRefresh.Subscribe(*this, [this] { RefreshWatchButton(); });
}

// Runs at Setup and on each boost change, and decides whether the countdown ticks. Without a boost
// it leaves the update list and shows the resting state.
void TemporaryBoostVideoRewardedScreen::RefreshBoostValues() {
  auto* boost = Boost();
  const bool running = boost && boost->IsBoostActive();
  _boostActiveEffect->SetActive(running);
  if (running) {
    RefreshTimeLeft();
    // The boost may change while the popup is already counting, so it joins the list only once.
    if (!UpdateNode()) UpdateManager::Join(GetEngine(), *this);
    return;
  }
  LeaveList();
  if (_timeLeftSlider) _timeLeftSlider->SetValue(0);
  // With nothing running, an ad would bring just the reward's own time.
  if (_nextBoostTimeSlider) _nextBoostTimeSlider->SetValue(RewardDuration());
  SetTimeLeftText(0);
}

void TemporaryBoostVideoRewardedScreen::RefreshTimeLeft() {
  auto* boost = Boost();
  const double left = boost ? boost->RemainingTime() : 0;
  SetTimeLeftText(left);
  if (_timeLeftSlider) _timeLeftSlider->SetValue(static_cast<float>(left));
  // Previews the time after one more ad: 600 seconds left and a reward of 900 put this slider at
  // 1500.
  if (_nextBoostTimeSlider) _nextBoostTimeSlider->SetValue(static_cast<float>(left) + RewardDuration());
}

void TemporaryBoostVideoRewardedScreen::SetTimeLeftText(double seconds) {
  // Zero is the resting state and picks the inactive text, which gets no time parameter.
  if (seconds <= 0) {
    _timeLeftLocalize->SetTerm("TemporaryBoost_Inactive");
    return;
  }
  _timeLeftLocalize->SetParameter("TIME_LEFT", BigNumbersHelper::FormatAsTime(seconds, true, "{0:0.0}"));
  _timeLeftLocalize->SetTerm("TemporaryBoost_TimeLeft");
}

// Does nothing while the popup is hidden, which is why Show calls it again after the base class
// has shown the popup. A missing allowance controller disables the button just as a used-up
// allowance does.
void TemporaryBoostVideoRewardedScreen::RefreshWatchButton() {
  if (!IsVisible() || !_watchVideoButton) return;
  auto* videos = Videos();
  _watchVideoButton->SetInteractable(videos && videos->ActionsLeft() > 0);
}

// Returns true only when this call opened the popup, so the view reports the screen as shown once
// per opening.
bool TemporaryBoostVideoRewardedScreen::Show() {
  if (IsVisible()) return false;
  auto* boost = Boost();
  _boostActiveEffect->SetActive(boost && boost->IsBoostActive());
  PopupScreen::Show();
  RefreshWatchButton();
  // Announces the ad offer only when the allowance lets the player take it.
  if (auto* videos = Videos(); videos && videos->ActionsLeft() > 0)
    OnCanWatchAd(GetEngine()).Raise(AdKey, AdView::RewardedAdTypeKey);
  return true;
}

void TemporaryBoostVideoRewardedScreen::WatchVideo() {
  auto* view = _context.Get();
  AdView* ads = view ? view->GetAdView() : nullptr;
  // Without an ad view the flag must stay clear, as no callback would come to reset it.
  if (!IsVisible() || _watchingAd || !ads) return;
  _watchVideoButton->SetInteractable(false);
  // Set before the ad is requested, so that a callback arriving during the call can clear it and
  // is not overwritten afterwards.
  _watchingAd = true;
  ads->ShowRewardedAd(
      AdKey,
      [this, self = Handle<TemporaryBoostVideoRewardedScreen>(this)](bool rewarded) {
        // The ad may end after the screen is destroyed; the handle is then empty and the result is
        // dropped.
        if (self) OnAdEnd(rewarded);
      },
      false);
}

// Every path clears the flag first, or the popup could no longer be closed. An unrewarded ad only
// brings the button back.
void TemporaryBoostVideoRewardedScreen::OnAdEnd(bool rewarded) {
  _watchingAd = false;
  if (!rewarded) return RefreshWatchButton();
  // A free take: boost ads never use up the allowance.
  if (auto* videos = Videos()) videos->TakeReward(true);
  auto* view = _context.Get();
  // The reward has already been taken by now, so leaving out the success popup costs the player
  // nothing.
  if (_boostSuccessKey.empty() || !view) return RefreshWatchButton();
  auto arrived = [this](TemporaryBoostVideoRewardedSuccessPopUp* popup) {
    if (!popup) return;
    // Remembered so that Back can close this popup before the screen beneath it.
    _successPopup.Reset(popup);
    popup->Show();
    // The button was disabled when the ad began, and the offer is announced again if the allowance
    // still permits another ad.
    RefreshWatchButton();
    if (auto* videos = Videos(); videos && videos->ActionsLeft() > 0)
      OnCanWatchAd(GetEngine()).Raise(AdKey, AdView::RewardedAdTypeKey);
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayBoostSfx();
  };
  GetEngine().Service<AssetsHelper>().Instantiate<TemporaryBoostVideoRewardedSuccessPopUp>(*this, _boostSuccessKey,
                                                                                           &view->GetObject(), arrived);
}

void TemporaryBoostVideoRewardedScreen::Hide() {
  // Ignored during an ad, so the screen is still there to receive the result.
  if (!IsVisible() || _watchingAd) return;
  PopupScreen::Hide();
}

// Closes one layer per press: the success popup if there is one, otherwise the screen through the
// base class. During an ad it does nothing and returns false.
bool TemporaryBoostVideoRewardedScreen::Back() {
  if (_watchingAd) return false;
  if (auto* popup = _successPopup.Get()) {
    popup->Hide();
    return true;
  }
  return PopupScreen::Back();
}

// Takes the screen out of the update list and drops both subscriptions, so neither a frame nor an
// event calls it afterwards.
void TemporaryBoostVideoRewardedScreen::OnDestroy() {
  LeaveList();
  _boostChange.Remove();
  _timerRefresh.Remove();
}

}  // namespace bw

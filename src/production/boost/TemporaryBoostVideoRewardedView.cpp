// The boost popup's values and countdown, its guarded ad with the free take of the boost reward, the success
// popup, the back key while an ad plays, and the HUD button's countdown.
#include "production/boost/TemporaryBoostVideoRewardedView.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "presentation/audio/GameAudioController.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostReward.h"

namespace bw {

BW_COMPONENT(TemporaryBoostVideoRewardedSuccessPopUp, "TemporaryBoostVideoRewardedSuccessPopUp");
BW_COMPONENT(TemporaryBoostVideoRewardedScreen, "TemporaryBoostVideoRewardedScreen");
BW_COMPONENT(TemporaryBoostVideoRewardedView, "TemporaryBoostVideoRewardedView");
BW_COMPONENT(TemporaryBoostVideoRewardedButton, "TemporaryBoostVideoRewardedButton");

namespace {
void ReleaseInstance(Engine& engine, Object& object) { engine.Service<AssetsHelper>().ReleaseInstance(&object); }
}  // namespace

// --- success popup

void TemporaryBoostVideoRewardedSuccessPopUp::OnHideAnimationEnd() { ReleaseInstance(GetEngine(), GetObject()); }

// --- screen

Event<std::string, std::string>& TemporaryBoostVideoRewardedScreen::OnCanWatchAd() {
  static Event<std::string, std::string> event;
  return event;
}

void TemporaryBoostVideoRewardedScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_boostSuccessKey", _boostSuccessKey);
  f("_boostActiveEffect", _boostActiveEffect);
  f("_infoTextLocalizationParams", _infoTextLocalizationParams);
  f("_watchVideoButton", _watchVideoButton);
  f("_timeLeftSlider", _timeLeftSlider);
  f("_nextBoostTimeSlider", _nextBoostTimeSlider);
  f("_timeLeftLocalize", _timeLeftLocalize);
  f.Action("WatchVideo", [this] { WatchVideo(); });
}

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

TemporaryBoostReward* TemporaryBoostVideoRewardedScreen::Reward() const {
  auto* view = _context.Get();
  auto* module = view ? view->TemporaryBoostVideoRewardedModule() : nullptr;
  return module && module->Settings() ? dynamic_cast<TemporaryBoostReward*>(module->Settings()->Reward()) : nullptr;
}

float TemporaryBoostVideoRewardedScreen::RewardDuration() const {
  auto* reward = Reward();
  return reward ? reward->Duration() : 0;
}

void TemporaryBoostVideoRewardedScreen::Setup(TemporaryBoostVideoRewardedView& view) {
  _context.Reset(&view);
  auto* boost = Boost();
  if (_infoTextLocalizationParams) {
    _infoTextLocalizationParams->SetParameter("MULTIPLIER",
                                              fmt::format("{:.0f}", boost ? boost->PowerMultiplier() : 0.0f));
    _infoTextLocalizationParams->SetParameter("TIME",
                                              BigNumbersHelper::FormatAsTime(RewardDuration(), false, "{0:0.#}"));
  }
  auto* module = view.GetTemporaryBoostModule();
  _temporaryBoostMaxDuration = module && module->Settings() ? module->Settings()->MaxDuration() : 0;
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

void TemporaryBoostVideoRewardedScreen::RefreshBoostValues() {
  auto* boost = Boost();
  const bool running = boost && boost->IsBoostActive();
  if (_boostActiveEffect) _boostActiveEffect->SetActive(running);
  if (running) {
    RefreshTimeLeft();
    if (!UpdateNode()) {
      _updates.Reset(UpdateManager::Instance(GetEngine()));
      if (auto* updates = _updates.Get()) updates->Add(this);
    }
    return;
  }
  if (auto* updates = _updates.Get()) updates->Remove(this);
  if (_timeLeftSlider) _timeLeftSlider->SetValue(0);
  if (_nextBoostTimeSlider) _nextBoostTimeSlider->SetValue(RewardDuration());
  SetTimeLeftText(0);
}

void TemporaryBoostVideoRewardedScreen::RefreshTimeLeft() {
  auto* boost = Boost();
  const double left = boost ? boost->RemainingTime() : 0;
  SetTimeLeftText(left);
  if (_timeLeftSlider) _timeLeftSlider->SetValue(static_cast<float>(left));
  if (_nextBoostTimeSlider) _nextBoostTimeSlider->SetValue(static_cast<float>(left) + RewardDuration());
}

void TemporaryBoostVideoRewardedScreen::SetTimeLeftText(double seconds) {
  if (!_timeLeftLocalize) return;
  if (seconds <= 0) {
    _timeLeftLocalize->SetTerm("TemporaryBoost_Inactive");
    return;
  }
  _timeLeftLocalize->SetParameter("TIME_LEFT", BigNumbersHelper::FormatAsTime(seconds, true, "{0:0.0}"));
  _timeLeftLocalize->SetTerm("TemporaryBoost_TimeLeft");
}

void TemporaryBoostVideoRewardedScreen::RefreshWatchButton() {
  if (!IsVisible() || !_watchVideoButton) return;
  auto* videos = Videos();
  _watchVideoButton->SetInteractable(videos && videos->ActionsLeft() > 0);
}

bool TemporaryBoostVideoRewardedScreen::Show() {
  if (IsVisible()) return false;
  auto* boost = Boost();
  if (_boostActiveEffect) _boostActiveEffect->SetActive(boost && boost->IsBoostActive());
  PopupScreen::Show();
  RefreshWatchButton();
  if (auto* videos = Videos(); videos && videos->ActionsLeft() > 0)
    OnCanWatchAd().Raise(AdKey, AdView::RewardedAdTypeKey);
  return true;
}

void TemporaryBoostVideoRewardedScreen::WatchVideo() {
  auto* view = _context.Get();
  AdView* ads = view ? view->GetAdView() : nullptr;
  if (!IsVisible() || _watchingAd || !ads) return;
  if (_watchVideoButton) _watchVideoButton->SetInteractable(false);
  _watchingAd = true;
  LifeWatch alive = Watch();
  ads->ShowRewardedAd(
      AdKey,
      [this, alive](bool rewarded) {
        if (alive.Alive()) OnAdEnd(rewarded);
      },
      false);
}

void TemporaryBoostVideoRewardedScreen::OnAdEnd(bool rewarded) {
  _watchingAd = false;
  if (!rewarded) return RefreshWatchButton();
  // A free take: boost ads never use up the allowance.
  if (auto* videos = Videos()) videos->TakeReward(true);
  auto* view = _context.Get();
  if (_boostSuccessKey.empty() || !view) return RefreshWatchButton();
  auto arrived = [this](TemporaryBoostVideoRewardedSuccessPopUp* popup) {
    if (!popup) return;
    _successPopup.Reset(popup);
    popup->Show();
    RefreshWatchButton();
    if (auto* videos = Videos(); videos && videos->ActionsLeft() > 0)
      OnCanWatchAd().Raise(AdKey, AdView::RewardedAdTypeKey);
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayBoostSfx();
  };
  GetEngine().Service<AssetsHelper>().Instantiate<TemporaryBoostVideoRewardedSuccessPopUp>(*this, _boostSuccessKey,
                                                                                           &view->GetObject(), arrived);
}

void TemporaryBoostVideoRewardedScreen::Hide() {
  if (!IsVisible() || _watchingAd) return;
  PopupScreen::Hide();
}

bool TemporaryBoostVideoRewardedScreen::Back() {
  if (_watchingAd) return false;
  if (auto* popup = _successPopup.Get()) {
    popup->Hide();
    return true;
  }
  return PopupScreen::Back();
}

void TemporaryBoostVideoRewardedScreen::OnDestroy() {
  if (auto* updates = _updates.Get()) updates->Remove(this);
  _boostChange.Remove();
  _timerRefresh.Remove();
}

// --- view

void TemporaryBoostVideoRewardedView::Describe(Fields& f) {
  View<TemporaryBoostVideoRewardedScreen>::Describe(f);
  f("_videosRewardedModule", _videosRewardedModule);
  f("_temporaryBoostModule", _temporaryBoostModule);
  f("_adView", _adView);
  f.Action("Show", [this] { Show(); });
}

void TemporaryBoostVideoRewardedView::InitializeScreen(TemporaryBoostVideoRewardedScreen& screen) {
  View<TemporaryBoostVideoRewardedScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void TemporaryBoostVideoRewardedView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::TemporaryBoost);
  });
}

// --- HUD button

void TemporaryBoostVideoRewardedButton::Describe(Fields& f) {
  f("_temporaryBoostModule", _temporaryBoostModule);
  f("_remainingTimeSlider", _remainingTimeSlider);
  f("_remainingTimeText", _remainingTimeText);
  f("_activeEffect", _activeEffect);
  f("_shineEffect", _shineEffect);
}

void TemporaryBoostVideoRewardedButton::Start() {
  auto* module = _temporaryBoostModule.Get();
  if (!module) return;
  if (module->IsInitialized()) return Setup();
  _initialize = module->OnInitialize.Subscribe(*this, [this] {
    _initialize.Remove();
    Setup();
  });
}

void TemporaryBoostVideoRewardedButton::Setup() {
  auto* module = _temporaryBoostModule.Get();
  auto* boost = module ? module->Controller() : nullptr;
  if (!boost) return;
  if (_remainingTimeSlider && module->Settings()) _remainingTimeSlider->SetRange(0, module->Settings()->MaxDuration());
  _boostChange = boost->OnActiveBoostChange.Subscribe(*this, [this] { RefreshActiveState(); });
  RefreshActiveState();
}

void TemporaryBoostVideoRewardedButton::RefreshActiveState() {
  auto* module = _temporaryBoostModule.Get();
  auto* boost = module ? module->Controller() : nullptr;
  const bool running = boost && boost->IsBoostActive();
  if (_activeEffect) _activeEffect->SetActive(running);
  if (_shineEffect) _shineEffect->SetActive(!running);
  if (running) {
    if (!UpdateNode()) {
      _updates.Reset(UpdateManager::Instance(GetEngine()));
      if (auto* updates = _updates.Get()) updates->Add(this);
    }
    OnUpdate();
  } else {
    if (auto* updates = _updates.Get()) updates->Remove(this);
    if (_remainingTimeSlider) _remainingTimeSlider->SetValue(0);
  }
}

void TemporaryBoostVideoRewardedButton::OnUpdate() {
  auto* module = _temporaryBoostModule.Get();
  auto* boost = module ? module->Controller() : nullptr;
  if (!boost) return;
  const double left = boost->RemainingTime();
  if (_remainingTimeSlider) _remainingTimeSlider->SetValue(static_cast<float>(left));
  // Whole seconds: the text changes once a second, not every frame.
  if (_remainingTimeText) _remainingTimeText->SetText(BigNumbersHelper::FormatAsTime(std::ceil(left), true, "{0}"));
}

void TemporaryBoostVideoRewardedButton::OnDestroy() {
  _initialize.Remove();
  _boostChange.Remove();
  if (auto* updates = _updates.Get()) updates->Remove(this);
}

}  // namespace bw

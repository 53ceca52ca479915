// The HUD button's countdown: set up once the boost module is, and ticking only while a boost runs.
#include "production/boost/TemporaryBoostVideoRewardedButton.h"

#include <cmath>

#include "framework/format/BigNumbersHelper.h"
#include "production/boost/TemporaryBoostController.h"

namespace bw {

// The button waits for the boost module, then follows the controller's change event. Each change
// switches the two effects and joins or leaves the per-frame update list, and while joined
// OnUpdate copies the remaining time to the slider and text. The subscriptions and the list
// membership are given up in OnDestroy.
BW_COMPONENT(TemporaryBoostVideoRewardedButton, "TemporaryBoostVideoRewardedButton");

void TemporaryBoostVideoRewardedButton::Describe(Fields& f) {
  f.Required("_temporaryBoostModule", _temporaryBoostModule);
  f.Required("_remainingTimeSlider", _remainingTimeSlider);
  f.Required("_remainingTimeText", _remainingTimeText);
  f.Required("_activeEffect", _activeEffect);
  f.Required("_shineEffect", _shineEffect);
}

void TemporaryBoostVideoRewardedButton::Start() {
  auto* module = _temporaryBoostModule.Get();
  if (!module) return;
  // Setup needs the controller, which may not exist yet when the scene starts.
  module->WhenInitialized(*this, _initialize, [this] { Setup(); });
}

void TemporaryBoostVideoRewardedButton::Setup() {
  auto* module = _temporaryBoostModule.Get();
  auto* boost = module ? module->Controller() : nullptr;
  if (!boost) return;
  // The range is in seconds, so OnUpdate can pass the time left unscaled: 3600 of 14400 fills a
  // quarter of the bar.
  if (module->Settings()) _remainingTimeSlider->SetRange(0, module->Settings()->MaxDuration());
  _boostChange = boost->OnActiveBoostChange.Subscribe(*this, [this] { RefreshActiveState(); });
  // A boost restored before this subscription is not announced to it, so the first state is read
  // here.
  RefreshActiveState();
}

void TemporaryBoostVideoRewardedButton::RefreshActiveState() {
  auto* module = _temporaryBoostModule.Get();
  auto* boost = module ? module->Controller() : nullptr;
  const bool running = boost && boost->IsBoostActive();
  _activeEffect->SetActive(running);
  _shineEffect->SetActive(!running);
  if (running) {
    // A change can arrive while the button is already in the list, so it joins only when it has no
    // node yet.
    if (!UpdateNode()) UpdateManager::Join(GetEngine(), *this);
    // Shows the new time at once instead of waiting for the next update.
    OnUpdate();
  } else {
    LeaveList();
    _remainingTimeSlider->SetValue(0);
  }
}

void TemporaryBoostVideoRewardedButton::OnUpdate() {
  auto* module = _temporaryBoostModule.Get();
  auto* boost = module ? module->Controller() : nullptr;
  if (!boost) return;
  const double left = boost->RemainingTime();
  _remainingTimeSlider->SetValue(static_cast<float>(left));
  // Whole seconds: the text changes once a second, not every frame.
  _remainingTimeText->SetText(BigNumbersHelper::FormatAsTime(std::ceil(left), true, "{0}"));
}

void TemporaryBoostVideoRewardedButton::OnDestroy() {
  _initialize.Remove();
  _boostChange.Remove();
  LeaveList();
}

}  // namespace bw

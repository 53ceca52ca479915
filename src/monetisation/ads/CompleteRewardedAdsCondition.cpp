// The rewarded-ads condition, its config and its counting controller.
#include "monetisation/ads/CompleteRewardedAdsCondition.h"

#include "framework/modules/ModulesManager.h"

namespace bw {

// Counts rewarded ads closed with their reward and completes when the count reaches a target taken
// from an equation. The condition holds the settings and makes controllers; a controller's Start
// waits for the ads module, Listen then subscribes to the provider's close event, and OnClose adds
// to the count and calls Check. Completion is raised from Check, not from Start.
BW_REGISTER_BLOCK(ICondition, CompleteRewardedAdsCondition, BW_FRAMEWORK_NS ".Ads");

CompleteRewardedAdsCondition::CompleteRewardedAdsCondition(AdsModule* adsModule,
                                                           std::unique_ptr<IEquation> adsNeededEquation)
    : _adsNeededEquation(std::move(adsNeededEquation)) {
  _adsModule.Set(adsModule);
}

void CompleteRewardedAdsCondition::Describe(Fields& fields) {
  BlockFields f(fields);
  f("_adsModule", "adsModule", _adsModule);
  f("_adsNeededEquation", "adsNeededEquation", _adsNeededEquation, ConfigRule::Required);
}

// Without an equation the target is 0, which the first Check finds reached.
double CompleteRewardedAdsCondition::Needed() const { return _adsNeededEquation ? _adsNeededEquation->Calc({}) : 0; }

std::unique_ptr<IConditionController> CompleteRewardedAdsCondition::GetController() {
  // A fresh controller is never complete before its first check, whatever the target.
  return std::make_unique<CompleteRewardedAdsConditionController>(*this, Needed(), 0, false);
}

std::unique_ptr<IConditionController> CompleteRewardedAdsCondition::GetController(double completeValue,
                                                                                  double progress) {
  // Restores a saved count. With a target of 5, a progress of 5 is complete from the outset and
  // Start answers true; a progress of 4 still needs one ad.
  return std::make_unique<CompleteRewardedAdsConditionController>(*this, completeValue, progress,
                                                                  progress >= completeValue);
}

CompleteRewardedAdsConditionController::CompleteRewardedAdsConditionController(CompleteRewardedAdsCondition& condition,
                                                                               double completeValue, double progress,
                                                                               bool completed)
    : _condition(condition), _completed(completed), _completeValue(completeValue), _progress(progress) {}

void CompleteRewardedAdsConditionController::Listen() {
  AdsModule* module = _condition.GetAdsModule();
  // The provider has to be asked after the module is initialised, because its events are null
  // before that and nothing would be counted.
  IAdsProvider* provider = module ? module->Controller() : nullptr;
  if (Event<bool>* close = provider ? provider->OnRewardedAdClose() : nullptr)
    _close = close->Subscribe(*this, [this](bool rewarded) { OnClose(rewarded); });
}

bool CompleteRewardedAdsConditionController::Start() {
  if (_completed) return true;
  AdsModule* module = _condition.GetAdsModule();
  if (module) module->WhenInitialized(*this, _initialize, [this] { Listen(); });
  // A target already reached completes at the next check, not here.
  return false;
}

void CompleteRewardedAdsConditionController::OnClose(bool rewarded) {
  if (!rewarded) return;
  _progress += 1;
  // Progress is raised before completion. With a target of 3 and 2 counted, a rewarded close
  // raises progress at 3 and then completes, since 3 <= 3.
  OnProgress.Raise(*this);
  Check();
}

bool CompleteRewardedAdsConditionController::Check() {
  if (_completed) return true;
  if (_completeValue <= _progress) {
    // Set before the raise, so a listener that calls Check again gets true without a second
    // OnComplete.
    _completed = true;
    OnComplete.Raise(*this);
    return _completed;
  }
  return false;
}

void CompleteRewardedAdsConditionController::Stop() {
  _initialize.Remove();
  _close.Remove();
}

// Works the target out again from the equation and leaves the subscriptions alone, so a controller
// that was listening goes on counting from 0.
void CompleteRewardedAdsConditionController::Reset() {
  _completed = false;
  _completeValue = _condition.Needed();
  _progress = 0;
}

// Also run by the destructor, so it can come twice; the second pass finds nothing left to clear.
void CompleteRewardedAdsConditionController::Dispose() {
  OnProgress.Clear();
  OnComplete.Clear();
  _initialize.Remove();
  _close.Remove();
}

}  // namespace bw

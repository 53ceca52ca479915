// Timer-refilled rewards: restoring the allowance, taking, refilling, saving, remote values and their blocks.
#include "primitives/timerrewards/TimerActionRewardedModule.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/holders/ConfigJson.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

// Gives out a reward a limited number of times and refills the allowance with a timer. The
// settings may first be overridden from remote JSON; the controller then copies the maximum, and
// Init restores the count and the timer from the saved record. TakeReward spends an action and
// Refill gives back one or all of them, each followed by a save. The condition counts rewards
// through the controller's OnTakeReward, and the action raises the maximum through SetIncrement.
void TimerActionRewardedSettings::Describe(Fields& f) {
  PersistenceSettings::Describe(f);
  f("_refreshTimer", _refreshTimer);
  f("_restartTimerMode", _restartTimerMode);
  f("_isFree", _isFree);
  f("_maxActions", _maxActions);
  f("_refreshAllActions", _refreshAllActions);
  f("_reward", _reward);
  f("_useRemoteConfig", _useRemoteConfig);
  f("_remoteConfig", _remoteConfig);
}

void TimerActionRewardedSettings::Setup(TimerActionRewardedModule& module) {
  // Remote values are applied once; a later call changes nothing, not even the module remembered
  // here.
  if (_isSetup) return;
  _timerActionRewardedModule.Reset(&module);
  // The remote entry is named after the module: the key "Gift" reads "GiftSettings".
  if (_useRemoteConfig)
    if (auto* remote = _remoteConfig.Get()) FromJson(remote->GetStringValue(module.Key() + "Settings"));
  _isSetup = true;
}

void TimerActionRewardedSettings::FromJson(const std::string& json) {
  if (json.empty()) return;
  Guarded("TimerActionRewardedSettings", [&] {
    // Read into a local first, so the settings change only after the whole text has been read.
    TimerActionRewardedConfig config;
    ReadConfigJson(json, config);
    FromConfig(config);
  });
}

void TimerActionRewardedSettings::FromConfig(const TimerActionRewardedConfig& config) {
  // The maximum and the free flag are taken as they stand, while the reward and the timer are
  // replaced only by valid entries. This has to happen before the controller subscribes to the
  // timer, or it would go on listening to the old one.
  _maxActions = config.maxActions;
  auto* module = _timerActionRewardedModule.Get();
  if (config.rewardConfig.IsValid()) _reward = config.rewardConfig.Get(module ? module->GetModulesManager() : nullptr);
  if (config.timerConfig.IsValid()) _refreshTimer = config.timerConfig.Get();
  _isFree = config.isFree;
}

TimerActionRewardedController::TimerActionRewardedController(TimerActionRewardedModule& context) : _context(context) {
  // A copy, so later increments raise the controller's total and leave the settings alone.
  _totalActions = context.Settings() ? context.Settings()->MaxActions() : 0;
}

float TimerActionRewardedController::RefreshTime() const {
  Timer* timer = _context.Settings() ? _context.Settings()->RefreshTimer() : nullptr;
  return timer ? timer->EndTime() : 0.f;
}

void TimerActionRewardedController::SaveAndDrop() {
  auto* persistence = _context.Persistence();
  if (!persistence) return;
  // The completion may come after the manager is gone: it drops the record only while the manager lives.
  persistence->SaveAsync([watch = persistence->Watch(), persistence] {
    if (watch.Alive()) persistence->Clear();
  });
}

void TimerActionRewardedController::Init() {
  auto* settings = _context.Settings();
  if (!settings) return;
  // A free reward has no refill: no timer is followed and nothing is restored or saved here. The
  // count stays at 1, because TakeReward does not spend an action when free.
  if (settings->IsFree()) {
    _actionsLeft = 1;
    return;
  }
  Timer* timer = settings->RefreshTimer();
  if (timer) _timerEnd = timer->OnTimeEnd.Subscribe(*this, [this] { Refill(); });
  const TimerActionRewardedSaveData* record = _context.Persistence() ? &_context.Persistence()->Data() : nullptr;
  // A timestamp of 0 means nothing was saved. Negative numbers cannot come from a sound record, so
  // such a record is dropped and the full allowance given.
  if (record && record->_refreshTimestamp != 0 && (record->_refreshTimestamp < 0 || record->_actionsLeft < 0)) {
    Log::Warn("TimerActionRewardedController", _context.Persistence()->FileName() + ": " +
                                                   std::to_string(record->_actionsLeft) + " left, refilled at " +
                                                   std::to_string(record->_refreshTimestamp) + "; starting afresh");
    record = nullptr;
  }
  if (record && record->_refreshTimestamp != 0) {
    // With 5 in total and 2 saved, an end already passed gives 5, and an end still ahead gives 2.
    const double end = TimerClock::TimestampToRealTime(record->_refreshTimestamp);
    // A refill passed while away brings the whole allowance back, whatever the refill rule.
    _actionsLeft = end < TimerClock::RealNow() ? _totalActions : record->_actionsLeft;
    if (timer) {
      // A fresh start is the longest wait: a clock set back must not stretch the saved one beyond it.
      timer->Start();
      // If a fresh start would end at 1060, a saved end of 1030 is restored, while a saved 5000 is
      // ignored and 1060 stays.
      if (end < timer->EndTime()) timer->Start(static_cast<float>(end));
    }
  } else {
    _actionsLeft = _totalActions;
    if (timer) timer->Start();
  }
  SaveAndDrop();
}

std::unique_ptr<IRewardController> TimerActionRewardedController::TakeReward() {
  return TakeReward(_context.Settings() && _context.Settings()->IsFree());
}

// The count is not checked here, so the caller must make sure that an action is left.
std::unique_ptr<IRewardController> TimerActionRewardedController::TakeReward(bool isFree) {
  auto* settings = _context.Settings();
  if (!isFree) _actionsLeft -= 1;
  std::unique_ptr<IRewardController> reward =
      settings && settings->Reward() ? settings->Reward()->GetController() : nullptr;
  if (reward) reward->Take();
  Timer* timer = settings ? settings->RefreshTimer() : nullptr;
  // In this mode the timer stops once the allowance is full, so spending an action has to start it
  // again. A running timer keeps its end.
  if (timer && settings->RestartTimerMode() == ERestartTimerMode::WhenCanAddActions && !timer->IsRunning())
    timer->Start();
  SaveAndDrop();
  // Raised after the save and as the last step, since only the local reward is used afterwards.
  if (reward) OnTakeReward.Raise(*reward);
  return reward;
}

void TimerActionRewardedController::Refill() {
  auto* settings = _context.Settings();
  if (!settings) return;
  // With 2 of 5 left, this gives 5, and the single refill below gives 3. A full allowance gets
  // nothing from the single refill.
  if (settings->RefreshAllActions()) {
    _actionsLeft = _totalActions;
  } else if (_actionsLeft < _totalActions) {
    _actionsLeft += 1;
  }
  // False means the controller must not be touched any more, so neither the timer nor the save
  // follows.
  if (!OnTimerRefresh.RaiseFrom(*this)) return;
  // Always restarts the timer even when the allowance is full; WhenCanAddActions leaves it stopped
  // then, and the next TakeReward starts it.
  const auto mode = settings->RestartTimerMode();
  if (Timer* timer = settings->RefreshTimer();
      timer && (mode == ERestartTimerMode::Always ||
                (mode == ERestartTimerMode::WhenCanAddActions && _actionsLeft < _totalActions)))
    timer->Start();
  SaveAndDrop();
}

void TimerActionRewardedController::IncrementTotalRewards(int increment) {
  _totalActions += increment;
  ModulesManager* manager = _context.GetModulesManager();
  // While loading, the saved number of actions left already counts the earlier increments.
  if (manager && manager->IsLoaded()) {
    _actionsLeft += increment;
    SaveAndDrop();
  }
}

void TimerActionRewardedController::SetIncrement(const void* source, int total) {
  // The total given replaces the source's earlier one, and only the difference is passed on: going
  // from 2 to 5 adds 3, and setting 5 again adds nothing.
  const int delta = total - Increment(source);
  _increments[source] = total;
  if (delta != 0) IncrementTotalRewards(delta);
}

int TimerActionRewardedController::Increment(const void* source) const {
  auto it = _increments.find(source);
  return it == _increments.end() ? 0 : it->second;
}

void TimerActionRewardedController::StartTimer() {
  Timer* timer = _context.Settings() ? _context.Settings()->RefreshTimer() : nullptr;
  if (timer && !timer->IsRunning()) timer->Start();
}

void TimerActionRewardedController::Dispose() {
  // The timer belongs to the settings, so its subscription has to be removed here to stop further
  // refills.
  _timerEnd.Remove();
  OnTimerRefresh.Clear();
  OnTakeReward.Clear();
}

void TimerActionRewardedSaveData::Fill(TimerActionRewardedModule& module) {
  auto* controller = module.Controller();
  if (!controller) return;
  _actionsLeft = controller->ActionsLeft();
  _refreshTimestamp = TimerClock::RealTimeToTimestamp(controller->RefreshTime());
}

void TimerActionRewardedModule::SetupParts(TimerActionRewardedSettings& settings) {
  // Remote values must be in place before the parts are set up, because the controller takes its
  // maximum, reward and timer from these settings.
  settings.Setup(*this);
  SetupEachPart();
  Persistence()->Clear();
}

// Without an equation the target is 0, so the condition completes as soon as it starts.
std::unique_ptr<IConditionController> TakeTimerActionRewardCondition::GetController() {
  return std::make_unique<TakeTimerActionRewardConditionController>(
      *this, _rewardsNeededEquation ? _rewardsNeededEquation->Calc({}) : 0, 0);
}
std::unique_ptr<IConditionController> TakeTimerActionRewardCondition::GetController(double completeValue,
                                                                                    double progress) {
  return std::make_unique<TakeTimerActionRewardConditionController>(*this, completeValue, progress);
}
bool TakeTimerActionRewardConditionController::Start() {
  if (_disposed) return false;
  // Starting again drops the former subscription, so that one reward is not counted twice.
  _watch.Remove();
  auto* module = _condition.Module();
  if (module && module->Controller())
    _watch = module->Controller()->OnTakeReward.Subscribe(*this, [this](IRewardController&) {
      _progress += 1;
      if (!RaiseAndSurvive(OnProgress)) return;
      Check();
    });
  // The progress handed in may already reach the target, so it is checked without waiting for a
  // reward.
  return Check();
}
bool TakeTimerActionRewardConditionController::Check() {
  if (_completed) return true;
  // The negated comparison also stops a target that is not a number; a plain greater-than test
  // would let it complete.
  if (_disposed || !(_completeValue <= _progress)) return false;
  // Set before the event, so a handler that comes back into Check gets true and does not raise it
  // again.
  _completed = true;
  if (!RaiseAndSurvive(OnComplete)) return false;
  // Read again, because a handler may have called Reset during the event.
  return _completed;
}
// Calculates the target afresh and keeps the subscription, so later rewards count from 0.
// Completion is not checked until the next reward or Start.
void TakeTimerActionRewardConditionController::Reset() {
  _completed = false;
  _completeValue = _condition.RewardsNeededEquation() ? _condition.RewardsNeededEquation()->Calc({}) : 0;
  _progress = 0;
}
void TakeTimerActionRewardConditionController::Dispose() {
  // Bars any later Start, so a disposed condition cannot subscribe again.
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  _watch.Remove();
}

std::unique_ptr<IActionController> IncrementTimerActionsAction::GetController() {
  return std::make_unique<IncrementTimerActionsActionController>(*this);
}
bool IncrementTimerActionsActionController::Execute(const std::vector<double>& args) {
  TimerActionRewardedModule* module = _action.Module();
  // Without a running controller there is nothing to raise, and false reports that the action did
  // not happen.
  if (!module || !module->IsInitialized() || !module->Controller()) return false;
  TimerActionRewardedController& controller = *module->Controller();
  if (args.size() > 1) {
    // Each argument is cut to a whole number before subtracting: 5.1 and 2.9 give 5 - 2 = 3 steps,
    // and an increment of 2 makes the total 6. A first argument below the second gives 0.
    const double steps = std::max(0.0, std::trunc(args[0]) - std::trunc(args[1]));
    // The action's address is the key, so controllers made from the same action share one total.
    // Repeating the call with the same arguments adds nothing.
    controller.SetIncrement(&_action, static_cast<int>(steps) * _action.Increment());
  } else {
    // Without a pair of arguments, each call adds one more increment to what this action gave
    // before.
    controller.SetIncrement(&_action, controller.Increment(&_action) + _action.Increment());
  }
  return true;
}

BW_REGISTER_BLOCK(ICondition, TakeTimerActionRewardCondition, BW_FRAMEWORK_NS ".TimerActionRewarded");
BW_REGISTER_BLOCK(IAction, IncrementTimerActionsAction, BW_FRAMEWORK_NS ".TimerActionRewarded");

}  // namespace bw

namespace bw {
BW_REGISTER_TYPE(Asset, TimerActionRewardedSettings, "TimerActionRewardedSettings");
BW_REGISTER_TYPE(Asset, TimerActionRewardedModule, "TimerActionRewardedModule");
}  // namespace bw

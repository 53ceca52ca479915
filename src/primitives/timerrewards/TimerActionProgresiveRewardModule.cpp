// The reward ladder: restoring its place (saved indexes clamped to the ladder), unlocking, taking and cycles.
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

// Runs the ladder on three numbers: the current reward, the highest unlocked one and the cycle.
// Init restores them from the saved record or starts afresh, the end of the refresh timer unlocks
// one more reward through EndTimer, and TakeReward grants the current one and moves on, wrapping
// round after the last. The timer belongs to the settings, while the reward controllers are built
// here from the settings' rewards. Where RaiseFrom returns false, the method leaves at once
// without touching its members again.
void TimerActionProgresiveRewardSettings::Describe(Fields& f) {
  PersistenceSettings::Describe(f);
  f("_rewards", _rewards);
  f("_activateFirstReward", _activateFirstReward);
  f("_refreshTimer", _refreshTimer);
  f("_autoRestartTimer", _autoRestartTimer);
  f("_multiplyRewardsTimesCycle", _multiplyRewardsTimesCycle);
}

int TimerActionProgresiveRewardController::RewardCount() const {
  auto* settings = _context.Settings();
  return settings ? static_cast<int>(settings->_rewards.size()) : 0;
}

Timer* TimerActionProgresiveRewardController::RefreshTimer() const {
  auto* settings = _context.Settings();
  return settings ? settings->_refreshTimer.get() : nullptr;
}

float TimerActionProgresiveRewardController::RefreshTime() const {
  Timer* timer = RefreshTimer();
  return timer ? timer->EndTime() : 0.f;
}

IRewardController* TimerActionProgresiveRewardController::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(_rewards.size())) return nullptr;
  return _rewards[static_cast<size_t>(index)].get();
}

// A null reward keeps its slot, so indexes here match those in the settings. The new controllers
// carry no multiplier from an earlier cycle.
void TimerActionProgresiveRewardController::MakeRewards() {
  _rewards.clear();
  if (auto* settings = _context.Settings())
    for (auto& reward : settings->_rewards)
      _rewards.push_back(reward ? std::shared_ptr(reward->GetController()) : nullptr);
}

void TimerActionProgresiveRewardController::Save() {
  auto* persistence = _context.Persistence();
  if (!persistence) return;
  // The completion may come after the manager is gone: it drops the record only while the manager lives.
  persistence->SaveAsync([watch = persistence->Watch(), persistence] {
    if (watch.Alive()) persistence->Clear();
  });
}

void TimerActionProgresiveRewardController::Init() {
  auto* settings = _context.Settings();
  if (!settings) return;
  const int count = RewardCount();
  // Past this check count is at least 1, which the clamp of the current index needs: with 0 its
  // upper bound would be -1, below its lower bound.
  if (count == 0) {
    Log::Error("TimerActionProgresiveRewardController", "the ladder of " + _context.Key() + " has no rewards");
    return;
  }
  // Points into the manager's own data, so it is read before Save, whose completion may clear that
  // data.
  const TimerActionProgresiveRewardSaveData* record =
      _context.Persistence() ? &_context.Persistence()->Data() : nullptr;
  MakeRewards();
  Timer* timer = RefreshTimer();
  // Subscribed before any Start below, so that no end of the timer is missed.
  if (timer) _timerEnd = timer->OnTimeEnd.Subscribe(*this, [this] { EndTimer(); });

  if (!record || record->_currentRewardIndex < 0) {
    _currentRewardIndex = 0;
    // The first reward is open at once. Without automatic restart the timer stays idle until
    // TakeReward starts it.
    if (settings->_activateFirstReward) {
      _unlockedRewardIndex = 0;
      if (settings->_autoRestartTimer && timer) timer->Start();
    } else {
      // Nothing is open yet, so the timer has to run: its end moves the index from -1 to 0.
      _unlockedRewardIndex = -1;
      if (timer) timer->Start();
    }
    Save();
    return;
  }
  // A shortened ladder or a damaged file must not point past the rewards.
  _currentRewardIndex = std::clamp<int>(record->_currentRewardIndex, 0, count - 1);
  // Here -1 is a valid value, meaning that nothing is unlocked in this cycle. On a ladder of 4, a
  // saved 6 becomes 3.
  _unlockedRewardIndex = std::clamp<int>(record->_unlockedRewardIndex, -1, count - 1);
  _currentCycle = std::max<int>(record->_currentCycle, 0);
  // Cycles count from 0, so the first is multiplied by 1 and the third by 3.
  if (settings->_multiplyRewardsTimesCycle)
    for (auto& reward : _rewards)
      if (reward) reward->Multiply(_currentCycle + 1);
  // A reward is waiting and the timer does not restart by itself, so it stays stopped until
  // TakeReward.
  if (CanTakeReward() && !settings->_autoRestartTimer) return;
  const double end = TimerClock::TimestampToRealTime(record->_refreshTimestamp);
  if (end < TimerClock::RealNow()) {
    EndTimer();  // time away unlocks one reward, however many periods passed
    return;
  }
  // Continues towards the saved end instead of waiting a whole new period.
  if (timer) timer->Start(static_cast<float>(end));
  Save();
}

void TimerActionProgresiveRewardController::EndTimer() {
  // With 3 rewards the index goes -1, 0, 1, 2 and then stays, and the timer is not restarted here
  // until a new cycle makes room.
  if (_unlockedRewardIndex + 1 >= RewardCount()) return;
  _unlockedRewardIndex += 1;
  if (!OnCanTakeRewardChange.RaiseFrom(*this)) return;
  auto* settings = _context.Settings();
  if (settings && settings->_autoRestartTimer) {
    if (Timer* timer = RefreshTimer()) timer->Start();
    if (!OnTimerRestart.RaiseFrom(*this)) return;
  }
  Save();
}

std::shared_ptr<IRewardController> TimerActionProgresiveRewardController::TakeReward() {
  if (_rewards.empty()) return nullptr;
  // This copy of the shared pointer keeps the taken controller alive when MakeRewards empties the
  // list below.
  std::shared_ptr<IRewardController> reward =
      _rewards.at(static_cast<size_t>(std::clamp<int>(_currentRewardIndex, 0, RewardCount() - 1)));
  if (reward) reward->Take();
  auto* settings = _context.Settings();
  // On a ladder of 3, taking index 2 in cycle 0 leads to index 0 in cycle 1 with nothing unlocked,
  // so the new first reward waits for the timer even if it was open at once in the first cycle.
  if (_currentRewardIndex + 1 >= RewardCount()) {
    _unlockedRewardIndex = -1;
    _currentRewardIndex = 0;
    _currentCycle += 1;
    if (settings && settings->_multiplyRewardsTimesCycle) {
      // Rebuilt first, so that the new factor is not applied on top of the previous cycle's.
      MakeRewards();
      for (auto& r : _rewards)
        if (r) r->Multiply(_currentCycle + 1);
    }
  } else {
    _currentRewardIndex += 1;
  }
  if (!OnCanTakeRewardChange.RaiseFrom(*this)) return reward;
  // A timer already running keeps its end; taking a reward does not prolong the wait.
  if (Timer* timer = RefreshTimer(); timer && !timer->IsRunning()) {
    timer->Start();
    if (!OnTimerRestart.RaiseFrom(*this)) return reward;
  }
  Save();
  // Raised last, because after it only the local pointer is used.
  if (reward) OnTakeReward.Raise(*reward);
  return reward;
}

void TimerActionProgresiveRewardController::Dispose() {
  _timerEnd.Remove();
  OnTimerRestart.Clear();
  OnCanTakeRewardChange.Clear();
  OnTakeReward.Clear();
}

void TimerActionProgresiveRewardSaveData::Fill(TimerActionProgresiveRewardModule& module) {
  auto* controller = module.Controller();
  if (!controller) return;
  _currentRewardIndex = controller->CurrentRewardIndex();
  _refreshTimestamp = TimerClock::RealTimeToTimestamp(controller->RefreshTime());
  _unlockedRewardIndex = controller->UnlockedRewardIndex();
  _currentCycle = controller->CurrentCycle();
}

void TimerActionProgresiveRewardModule::SetupParts(TimerActionProgresiveRewardSettings&) {
  SetupEachPart();
  // Cleared last, because the controller's Init reads the loaded record.
  Persistence()->Clear();
}

}  // namespace bw

namespace bw {
BW_REGISTER_TYPE(Asset, TimerActionProgresiveRewardSettings, "TimerActionProgresiveRewardSettings");
BW_REGISTER_TYPE(Asset, TimerActionProgresiveRewardModule, "TimerActionProgresiveRewardModule");
}  // namespace bw

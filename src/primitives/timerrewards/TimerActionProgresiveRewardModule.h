// The progressive reward ladder: rewards taken one after another, each unlocked by a refresh timer, starting again
// with a new (optionally multiplied) cycle after the last; the ladder's place survives restarts.
#pragma once
#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/timers/Timer.h"

namespace bw {

// Holds the parts of one feature: settings with the rewards and their timer, a controller that
// moves through them, and a save record of the controller's place. The module joins them, and the
// controller reaches the settings and the persistence through its reference to the module, which
// must therefore outlive it. The record is filled from the controller's getters and read back in
// Init.
class TimerActionProgresiveRewardModule;

class TimerActionProgresiveRewardSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override;
  std::vector<std::unique_ptr<IReward>> _rewards;
  // When false, even the first reward waits for one end of the timer.
  bool _activateFirstReward = false;
  std::unique_ptr<Timer> _refreshTimer;
  // When true, the timer starts again as it ends, so several rewards can become ready before one
  // is taken. When false, taking a reward starts it.
  bool _autoRestartTimer = false;
  // Multiplies each reward by the cycle number plus one, so the first cycle pays the plain
  // amounts.
  bool _multiplyRewardsTimesCycle = false;
};

class TimerActionProgresiveRewardController : public Owner {
 public:
  explicit TimerActionProgresiveRewardController(TimerActionProgresiveRewardModule& context) : _context(context) {}
  int UnlockedRewardIndex() const { return _unlockedRewardIndex; }
  int CurrentRewardIndex() const { return _currentRewardIndex; }
  int CurrentCycle() const { return _currentCycle; }
  int RewardCount() const;
  // With unlocked 2 and current 1, the rewards at 1 and 2 are both ready; after they are taken,
  // current is 3 and this turns false.
  bool CanTakeReward() const { return _unlockedRewardIndex >= _currentRewardIndex; }
  float RefreshTime() const;
  IRewardController* CurrentReward() const { return GetReward(_currentRewardIndex); }
  IRewardController* GetReward(int index) const;
  Event<> OnTimerRestart;
  Event<> OnCanTakeRewardChange;
  Event<IRewardController&> OnTakeReward;

  void Init();
  // Does not check CanTakeReward; the offering screens do. The taken controller stays valid for presentation.
  std::shared_ptr<IRewardController> TakeReward();
  void EndTimer();
  void Dispose();

 private:
  void MakeRewards();
  void Save();
  Timer* RefreshTimer() const;
  TimerActionProgresiveRewardModule& _context;
  // The highest index opened in this cycle, or -1 for none.
  int _unlockedRewardIndex = -1;
  int _currentRewardIndex = 0;
  int _currentCycle = 0;
  // One slot for each reward in the settings, null where the setting is null.
  std::vector<std::shared_ptr<IRewardController>> _rewards;
  Subscription _timerEnd;
};

struct TimerActionProgresiveRewardSaveData : ISaveData<TimerActionProgresiveRewardModule> {
  int32_t _currentRewardIndex = -1;  // a ladder never started
  // The end of the refresh timer as a timestamp, converted back to real time by Init.
  double _refreshTimestamp = 0;
  int32_t _unlockedRewardIndex = -1;
  int32_t _currentCycle = 0;
  void Fill(TimerActionProgresiveRewardModule& module) override;
  void Describe(Fields& f) override {
    f("_currentRewardIndex", _currentRewardIndex);
    f("_refreshTimestamp", _refreshTimestamp);
    f("_unlockedRewardIndex", _unlockedRewardIndex);
    f("_currentCycle", _currentCycle);
  }
};

using TimerActionProgresiveRewardPersistenceManager =
    PersistenceManager<TimerActionProgresiveRewardModule, TimerActionProgresiveRewardSaveData>;

class TimerActionProgresiveRewardModule
    : public FeatureModule<TimerActionProgresiveRewardModule, TimerActionProgresiveRewardSettings,
                           TimerActionProgresiveRewardPersistenceManager, TimerActionProgresiveRewardController> {
 public:
  TimerActionProgresiveRewardController* Controller() const { return Part<TimerActionProgresiveRewardController>(); }

 protected:
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(TimerActionProgresiveRewardSettings& settings) override;
};

}  // namespace bw

// A limited allowance of rewards refilled by a timer: take one (usually after an ad), and the refresh timer gives
// actions back; allowance and refresh time survive restarts.
#pragma once
#include <map>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/remote/RemoteConfig.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/timers/Timer.h"

namespace bw {

// Together these types give out a limited number of rewards and let a timer bring the allowance
// back. The settings own the refresh timer and the reward, the controller keeps the running
// counts, and the save data carries the remaining actions and a refresh timestamp between runs.
// The module binds the three and exposes the controller through Controller(). The condition and
// the action at the end are authored elsewhere and hold only a reference to the module; their own
// controllers do the work at run time.
class TimerActionRewardedModule;

enum class ERestartTimerMode { Always = 0, WhenCanAddActions = 1, Manual = 2 };
// The names are listed in the order of the enumerators, so a new mode has to be added at the same
// position in both lists.
BW_ENUM_NAMES(ERestartTimerMode, "Always", "WhenCanAddActions", "Manual")

struct TimerActionRewardedConfig : Describable {
  RewardConfig rewardConfig;
  TimerConfig timerConfig;
  int32_t maxActions = 0;
  bool isFree = false;
  void Describe(Fields& f) override {
    f("rewardConfig", rewardConfig);
    f("timerConfig", timerConfig);
    f("maxActions", maxActions);
    f("isFree", isFree);
  }
};

class TimerActionRewardedSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override;
  // The settings keep ownership. The pointer is null until a timer has been set, and it dangles
  // once _refreshTimer is assigned another one, so fetch it again rather than keeping it.
  Timer* RefreshTimer() const { return _refreshTimer.get(); }
  ERestartTimerMode RestartTimerMode() const { return _restartTimerMode; }
  bool IsFree() const { return _isFree; }
  int MaxActions() const { return _maxActions; }
  bool RefreshAllActions() const { return _refreshAllActions; }
  IReward* Reward() const { return _reward.get(); }
  void SetRemoteConfig(RemoteConfig* remote) { _remoteConfig.Set(remote); }
  // Applies the remote document under the module's key + "Settings", once per process.
  void Setup(TimerActionRewardedModule& module);
  // Bad documents are logged and change nothing further.
  void FromJson(const std::string& json);
  void FromConfig(const TimerActionRewardedConfig& config);

  std::unique_ptr<Timer> _refreshTimer;
  ERestartTimerMode _restartTimerMode = ERestartTimerMode::Always;
  bool _isFree = false;
  int32_t _maxActions = 0;
  bool _refreshAllActions = false;
  std::unique_ptr<IReward> _reward;
  bool _useRemoteConfig = false;

 private:
  AssetRef<RemoteConfig> _remoteConfig;
  bool _isSetup = false;
  Handle<TimerActionRewardedModule> _timerActionRewardedModule;
};

class TimerActionRewardedController : public Owner {
 public:
  explicit TimerActionRewardedController(TimerActionRewardedModule& context);
  int TotalActions() const { return _totalActions; }
  int ActionsLeft() const { return _actionsLeft; }
  bool CanTakeReward() const { return _actionsLeft > 0; }
  float RefreshTime() const;
  Event<> OnTimerRefresh;
  // Listeners get a reference, not ownership. TakeReward hands its controller to the caller as a
  // unique_ptr, so a reference kept after the caller lets go would dangle.
  Event<IRewardController&> OnTakeReward;

  void Init();
  // Does not check CanTakeReward; the offering features do. The caller presents the returned controller.
  std::unique_ptr<IRewardController> TakeReward();
  std::unique_ptr<IRewardController> TakeReward(bool isFree);
  void IncrementTotalRewards(int increment);
  // What one source (an increment action) adds to the allowance, replaced rather than added, so replaying saved
  // levels after a load gives one step per owned level.
  void SetIncrement(const void* source, int total);
  // SetIncrement expects a total, so a caller that wants to add reads the present share here
  // first: a source holding 2 that gains 3 more has to pass 5.
  int Increment(const void* source) const;
  // Timer::Start returns false and raises no OnTimeEnd when the end has already passed, so waiting
  // for the event alone would then wait forever. A repeating countdown started from an old end
  // catches up instead: with an end of 100, a period of 60 and the clock at 250, it moves on to
  // 280.
  void StartTimer();
  void Dispose();

 private:
  void Refill();
  void SaveAndDrop();
  // Held by reference, so the module has to outlive this controller.
  TimerActionRewardedModule& _context;
  int _totalActions = 0;
  int _actionsLeft = 0;
  // Keyed by the address of the source, which serves purely as its identity. A source recreated at
  // another address counts as a new one and gets its own entry.
  std::map<const void*, int> _increments;
  Subscription _timerEnd;
};

struct TimerActionRewardedSaveData : ISaveData<TimerActionRewardedModule> {
  // A spent allowance is 0, so the default of -1 lets a record that was never filled be told apart
  // from one with nothing left.
  int32_t _actionsLeft = -1;
  // Timer ends count real seconds since start-up and mean nothing after a restart, whereas a
  // timestamp does. At real time 50 and timestamp 1000, an end of 80 converts to 1030; a later run
  // at real time 5 and timestamp 1010 turns it back into 25. It has to be a double: at the size of
  // present network timestamps a float moves in steps of 256 seconds.
  double _refreshTimestamp = 0;
  void Fill(TimerActionRewardedModule& module) override;
  void Describe(Fields& f) override {
    f("_actionsLeft", _actionsLeft);
    f("_refreshTimestamp", _refreshTimestamp);
  }
};

using TimerActionRewardedPersistenceManager =
    PersistenceManager<TimerActionRewardedModule, TimerActionRewardedSaveData>;

class TimerActionRewardedModule
    : public FeatureModule<TimerActionRewardedModule, TimerActionRewardedSettings,
                           TimerActionRewardedPersistenceManager, TimerActionRewardedController> {
 public:
  TimerActionRewardedController* Controller() const { return Part<TimerActionRewardedController>(); }

 protected:
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(TimerActionRewardedSettings& settings) override;
};

// Completes when a number of rewards has been taken from the module after the controller started.
class TakeTimerActionRewardCondition : public ICondition {
 public:
  TakeTimerActionRewardCondition() = default;
  TakeTimerActionRewardCondition(TimerActionRewardedModule* module, std::unique_ptr<IEquation> rewardsNeeded)
      : _rewardsNeededEquation(std::move(rewardsNeeded)) {
    _timerActionRewardedModule.Set(module);
  }
  TimerActionRewardedModule* Module() const { return _timerActionRewardedModule.Get(); }
  IEquation* RewardsNeededEquation() const { return _rewardsNeededEquation.get(); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_timerActionRewardedModule", "timerActionRewardedModule", _timerActionRewardedModule, ConfigRule::Required);
    f("_rewardsNeededEquation", "rewardsNeededEquation", _rewardsNeededEquation, ConfigRule::Required);
  }

 private:
  AssetRef<TimerActionRewardedModule> _timerActionRewardedModule;
  std::unique_ptr<IEquation> _rewardsNeededEquation;
};

class TakeTimerActionRewardConditionController : public ConditionControllerBase {
 public:
  // Built with 5 and 2, the controller reports Progress() 2 of CompleteValue() 5 before another
  // reward is taken. The condition is kept by reference and has to outlive it.
  TakeTimerActionRewardConditionController(TakeTimerActionRewardCondition& condition, double completeValue,
                                           double progress)
      : _condition(condition), _completeValue(completeValue), _progress(progress) {}
  // Dispose can run twice, once by an explicit call and once from here, so it has to tolerate a
  // repeat. Called from a destructor, it resolves to this class's version, not to an override in a
  // subclass.
  ~TakeTimerActionRewardConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  // Drops the subscription alone; _progress and _completed keep their values.
  void Stop() override { _watch.Remove(); }
  void Reset() override;
  void Dispose() override;

 private:
  TakeTimerActionRewardCondition& _condition;
  double _completeValue;
  double _progress;
  bool _completed = false;
  Subscription _watch;
};

// Raises the allowance by an increment per level.
class IncrementTimerActionsAction : public IAction {
 public:
  IncrementTimerActionsAction() = default;
  IncrementTimerActionsAction(TimerActionRewardedModule* module, int increment) : _increment(increment) {
    _timerActionRewardedModule.Set(module);
  }
  TimerActionRewardedModule* Module() const { return _timerActionRewardedModule.Get(); }
  int Increment() const { return _increment; }
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_timerActionRewardedModule", "timerActionRewardedModule", _timerActionRewardedModule, ConfigRule::Required);
    f("_increment", "increment", _increment);
  }

 private:
  AssetRef<TimerActionRewardedModule> _timerActionRewardedModule;
  int32_t _increment = 0;
};

// Keeps no amount of its own. With an increment of 2 and 4 already held, Execute({3}) leads to 6
// whatever the level says, while Execute({5, 2}) gives (5 − 2) × 2 = 6 regardless of what was
// held.
class IncrementTimerActionsActionController : public IActionController {
 public:
  explicit IncrementTimerActionsActionController(IncrementTimerActionsAction& action) : _action(action) {}
  // [level]: one more increment. [to, from]: (to − from) increments, replacing what this action held.
  bool Execute(const std::vector<double>& args) override;

 private:
  IncrementTimerActionsAction& _action;
};

}  // namespace bw

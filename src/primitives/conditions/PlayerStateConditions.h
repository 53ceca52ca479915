// Conditions on the player's lifetime counters (days played, sessions, payments) and on the current scene.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/scenes/ScenesManager.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

// Days played at least (or exactly) a number, or whether the player has paid, once the game state is initialised.
class GameStateCondition : public ICondition {
 public:
  // Selects the comparison in the controller's Check. For Days() of 3 and 5 days played,
  // DaysPlayed is met and ExactDaysPlayed is not, unless a Check on day 3 had already latched it.
  enum class Kind { DaysPlayed, ExactDaysPlayed, IsAPayer };
  GameStateModule* Module() const { return _gameStateModule.Get(); }
  void SetModule(GameStateModule* module) { _gameStateModule.Set(module); }
  std::unique_ptr<IConditionController> GetController() override;
  // Progress is derived from the counters, so there is no saved value to resume from; this
  // overload throws instead of ignoring its arguments.
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  virtual Kind GetKind() const = 0;
  // Days() matters only to the two day kinds and IsAPayer() only to Kind::IsAPayer; the defaults
  // let a subclass override just the one it uses.
  virtual int Days() const { return 0; }
  virtual bool IsAPayer() const { return true; }

 protected:
  AssetRef<GameStateModule> _gameStateModule;
};

// Met from the given day on: the comparison is "at least", so a player who skips past the number
// still qualifies.
class DaysPlayedCondition : public GameStateCondition {
 public:
  DaysPlayedCondition() = default;
  DaysPlayedCondition(GameStateModule* module, int days) : _days(days) { SetModule(module); }
  Kind GetKind() const override { return Kind::DaysPlayed; }
  int Days() const override { return _days; }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_gameStateModule", "gameStateModule", _gameStateModule, ConfigRule::Required);
    f("_days", "days", _days);
  }
  int32_t _days = 0;
};

class ExactDaysPlayedCondition : public DaysPlayedCondition {
 public:
  using DaysPlayedCondition::DaysPlayedCondition;
  // The only difference from the base class: fields and config members are inherited, and the kind
  // switches the comparison to equality.
  Kind GetKind() const override { return Kind::ExactDaysPlayed; }
};

class IsAPayerCondition : public GameStateCondition {
 public:
  IsAPayerCondition() = default;
  IsAPayerCondition(GameStateModule* module, bool isAPayer) : _isAPayer(isAPayer) { SetModule(module); }
  Kind GetKind() const override { return Kind::IsAPayer; }
  bool IsAPayer() const override { return _isAPayer; }
  // Config JSON does not carry the flag: a payer condition read from it always asks for a payer.
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_gameStateModule", "gameStateModule", _gameStateModule, ConfigRule::Required);
    f("_isAPayer", _isAPayer);
  }
  // False turns the condition round: it is then met while no payment has been made.
  bool _isAPayer = true;
};

// Copies kind, days and flag when it is built and keeps no reference to the condition, so later
// edits to the condition do not reach a running controller.
class GameStateConditionController : public ConditionControllerBase {
 public:
  GameStateConditionController(GameStateModule* module, GameStateCondition::Kind kind, int days, bool isAPayer);
  // The subscriptions' handlers capture this, so they have to be removed before the object goes.
  ~GameStateConditionController() override { Dispose(); }
  // Not a passive read: it runs Check, which can latch completion and raise events.
  double Progress() const override { return const_cast<GameStateConditionController*>(this)->Check() ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  // Leaves _completed alone, so a day condition that was met stays met after a reset.
  void Reset() override {}
  void Dispose() override;

 private:
  void WatchCounter();
  GameStateCounters* Counters() const;
  Handle<GameStateModule> _gameStateModule;
  GameStateCondition::Kind _kind;
  int _days;
  bool _isAPayer;
  // A latch for the day kinds; for IsAPayer it is the last result seen and can go back to false.
  bool _completed = false;
  Subscription _counter;
  // Held only while waiting for the module to initialise; _counter follows it.
  Subscription _initialize;
};

// The session count has reached a number.
class SessionsCountCondition : public ICondition {
 public:
  SessionsCountCondition() = default;
  explicit SessionsCountCondition(int needed) : _sessionsNeeded(needed) {}
  int SessionsNeeded() const { return _sessionsNeeded; }
  std::unique_ptr<IConditionController> GetController() override;
  // The saved values are ignored: target and progress are taken afresh from the condition and the
  // session counter.
  std::unique_ptr<IConditionController> GetController(double, double) override { return GetController(); }
  void Describe(Fields& fields) override { BlockFields{fields}("_sessionsNeeded", "sessionsNeeded", _sessionsNeeded); }
  // The default of 0 is met at once, as zero sessions already reach it.
  int32_t _sessionsNeeded = 0;
};

// Met at every session count that is a multiple of the interval; it keeps watching after completing.
class SessionsIntervalCondition : public ICondition {
 public:
  SessionsIntervalCondition() = default;
  explicit SessionsIntervalCondition(int interval) : _sessionsInterval(interval) {}
  int SessionsInterval() const { return std::max(1, static_cast<int>(_sessionsInterval)); }  // 0 acts as 1
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { return GetController(); }
  void Describe(Fields& fields) override {
    BlockFields{fields}("_sessionsInterval", "sessionsInterval", _sessionsInterval);
  }
  // Kept and described as configured; the lower bound of 1 is applied only by SessionsInterval().
  int32_t _sessionsInterval = 1;
};

// Serves both session conditions: _interval chooses between reaching _target once and hitting its
// multiples. It keeps no completed flag, so each Check made while the condition is met raises
// OnComplete again.
class SessionsConditionController : public ConditionControllerBase {
 public:
  // Measured here so that Progress() and the first Check have a real value before Start
  // subscribes.
  SessionsConditionController(int target, bool interval) : _target(target), _interval(interval) { Measure(); }
  ~SessionsConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _target; }
  bool Check() override;
  bool Start() override;
  void Stop() override { _watch.Remove(); }
  void Reset() override {}
  void Dispose() override;

 private:
  void Measure();
  int _target;
  bool _interval;
  // As of the last Measure, not live. For an interval it runs from 1 to _target, and equals
  // _target only on a multiple.
  double _progress = 0;
  Subscription _watch;
};

// Met in one scene (optionally only when coming from another), or in every scene but one. Evaluated when asked.
class CurrentSceneCondition : public ICondition {
 public:
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { return GetController(); }
  void Describe(Fields& f) override {
    f.Required("_scene", _scene);
    f("_useFromScene", _useFromScene);
    f("_isAnySceneButThis", _isAnySceneButThis);
    f.Required("_fromScene", _fromScene);
  }
  bool Met() const;
  AssetRef<SceneInfoModel> _scene;
  bool _useFromScene = false;
  bool _isAnySceneButThis = false;
  AssetRef<SceneInfoModel> _fromScene;
};

// Holds no state of its own: each call asks the condition about the scene at that moment.
class CurrentSceneConditionController : public ConditionControllerBase {
 public:
  explicit CurrentSceneConditionController(CurrentSceneCondition& condition) : _condition(condition) {}
  double Progress() const override { return _condition.Met() ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  bool Check() override { return _condition.Met(); }
  // Watches nothing, so after a false result the caller has to ask again to notice a scene change.
  bool Start() override { return Check(); }
  void Stop() override {}
  void Reset() override {}
  void Dispose() override {
    OnProgress.Clear();
    OnComplete.Clear();
  }

 private:
  // A reference, not a copy: the condition must outlive this controller, and changes to its fields
  // take effect at the next call.
  CurrentSceneCondition& _condition;
};

}  // namespace bw

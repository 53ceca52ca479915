// General conditions: enough of several children, a date range, a day of the week, a tutorial's completion.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/modules/TutorialModule.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/timers/Timer.h"

namespace bw {

// Complete while at least `_conditionsRequired` children are complete.
class MultipleConditions : public ICondition {
 public:
  MultipleConditions() = default;
  MultipleConditions(std::vector<std::unique_ptr<ICondition>> conditions, int conditionsRequired)
      : _conditions(std::move(conditions)), _conditionsRequired(conditionsRequired) {}
  const std::vector<std::unique_ptr<ICondition>>& Conditions() const { return _conditions; }
  int ConditionsRequired() const { return _conditionsRequired; }
  std::unique_ptr<IConditionController> GetController() override;
  // Always throws: completion is counted from the children, so a progress value from outside has
  // no use.
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_conditions", "conditions", _conditions);
    f("_conditionsRequired", "conditionsRequired", _conditionsRequired);
  }

 private:
  std::vector<std::unique_ptr<ICondition>> _conditions;
  // With 0 required, Check is true from the start, even without children.
  int32_t _conditionsRequired = 0;
};

// Keeps a running count of complete children, moved up and down by their events, so Check need not
// ask each child. It refers to the condition without owning it, so the condition has to outlive
// it.
class MultipleConditionsController : public ConditionControllerBase {
 public:
  explicit MultipleConditionsController(MultipleConditions& condition);
  // In a destructor the virtual call reaches this class's own Dispose, which does nothing if it
  // has run before.
  ~MultipleConditionsController() override { Dispose(); }
  // A count, not a fraction: two complete children with 3 required read as 2 against a
  // CompleteValue of 3.
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _condition.ConditionsRequired(); }
  bool Check() override { return _progress >= _condition.ConditionsRequired(); }
  bool Start() override;
  void Stop() override;
  void Reset() override;
  void Dispose() override;

 private:
  // A child's controller with its one subscription: to OnComplete while the child is incomplete,
  // to OnProgress while it counts as complete.
  struct Child {
    std::unique_ptr<IConditionController> controller;
    Subscription watch;
  };
  void WatchComplete(size_t index);
  void WatchProgress(size_t index);
  void ChildComplete(size_t index);
  void ChildProgress(size_t index);

  MultipleConditions& _condition;
  // Filled in the constructor and emptied only by Dispose, after the watches are removed, so the
  // indices the watches capture stay valid.
  std::vector<Child> _conditionControllers;
  // The number of children counted as complete; a double only because Progress returns one.
  double _progress = 0;
};

// Complete from the begin timestamp up to (not including) the end timestamp. Its two timers are shared by all
// its controllers and run while any controller watches them.
class DateRangeCondition : public ICondition {
 public:
  DateRangeCondition() = default;
  DateRangeCondition(double beginTimestamp, double endTimestamp);
  FixedDateTimeTimer& BeginDate() { return _beginDate; }
  FixedDateTimeTimer& EndDate() { return _endDate; }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_beginDate", "beginDate", _beginDate);
    f("_endDate", "endDate", _endDate);
  }

 private:
  friend class DateRangeConditionController;
  // Shared timers: started by their first watcher, stopped when the last one leaves.
  Subscription Watch(FixedDateTimeTimer& timer, int& watchers, const Owner& owner, std::function<void()> handler);
  void Unwatch(FixedDateTimeTimer& timer, int& watchers, Subscription& subscription);
  FixedDateTimeTimer _beginDate;
  FixedDateTimeTimer _endDate;
  // Counted per timer, since a controller moves from one to the other: when the begin passes for a
  // single controller, the counts go from 1 and 0 to 0 and 1.
  int _beginWatchers = 0;
  int _endWatchers = 0;
};

// Finds its state in the constructor and follows the shared timers from there. The condition has
// to outlive it, because Dispose hands the watches back to the condition's timers.
class DateRangeConditionController : public ConditionControllerBase {
 public:
  explicit DateRangeConditionController(DateRangeCondition& condition);
  ~DateRangeConditionController() override { Dispose(); }
  double Progress() const override { return _completed ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  bool Check() override { return _completed; }
  // Attaches nothing, because the constructor has already subscribed; it only tells whether the
  // range is open now.
  bool Start() override { return _completed; }
  void Stop() override;
  void Reset() override {}
  void Dispose() override;

 private:
  void BeginEnded();
  void EndEnded();
  void WatchEnd();
  DateRangeCondition& _condition;
  bool _completed = false;
  // Active only while the begin lies ahead; `_end` takes over once the range is open.
  Subscription _begin;
  Subscription _end;
};

// The values have to match the weekday worked out in Check, where Sunday is 0 and Saturday 6, and
// the names below keep the same order.
enum class EDayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
BW_ENUM_NAMES(EDayOfWeek, "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday")

// Met on one day of the week, by UTC or the device's local day; evaluated again at every UTC midnight.
class DayOfWeekCondition : public ICondition {
 public:
  DayOfWeekCondition() = default;
  explicit DayOfWeekCondition(EDayOfWeek day, bool useUtc = false) : _dayOfWeek(day), _useUtc(useUtc) {}
  EDayOfWeek Day() const { return _dayOfWeek; }
  bool UseUtc() const { return _useUtc; }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_dayOfWeek", "dayOfWeek", _dayOfWeek);
    f("_useUtc", "useUtc", _useUtc);
  }

 private:
  // Compared as an integer with the computed weekday.
  EDayOfWeek _dayOfWeek = EDayOfWeek::Sunday;
  bool _useUtc = false;
};

// Compares the weekday when asked and whenever its daily timer ends, and raises events only when
// the result changes. The timer is its own, unlike those of the date range, which belong to the
// condition.
class DayOfWeekConditionController : public ConditionControllerBase {
 public:
  explicit DayOfWeekConditionController(DayOfWeekCondition& condition) : _condition(condition) {}
  ~DayOfWeekConditionController() override;
  double Progress() const override;
  double CompleteValue() const override { return 1; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override {}
  void Dispose() override;

 private:
  void Midnight();
  DayOfWeekCondition& _condition;
  // The result last announced. It begins as false, so the first Check on the right day raises both
  // events, even when Start makes that call.
  bool _completed = false;
  DailyTimer _dailyTimerCheck;
  Subscription _timer;
};

// Met when a tutorial module's completion equals `_completed`.
class TutorialCompletedCondition : public ICondition {
 public:
  TutorialCompletedCondition() = default;
  TutorialCompletedCondition(TutorialModule* tutorial, bool completed) : _completed(completed) {
    _tutorialModule.Set(tutorial);
  }
  TutorialModule* Tutorial() const { return _tutorialModule.Get(); }
  bool Completed() const { return _completed; }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double, double) override { throw NotImplemented(kNoProgress); }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_tutorialModule", "tutorialModule", _tutorialModule, ConfigRule::Required);
    f("_completed", "completed", _completed);
  }

 private:
  AssetRef<TutorialModule> _tutorialModule;
  // True asks for a finished tutorial, false for one not finished yet.
  bool _completed = true;
};

// Reads the tutorial's state on each call and stores no result, so Reset has nothing to do.
class TutorialCompletedConditionController : public ConditionControllerBase {
 public:
  explicit TutorialCompletedConditionController(TutorialCompletedCondition& condition) : _condition(&condition) {}
  ~TutorialCompletedConditionController() override { Dispose(); }
  double Progress() const override;
  double CompleteValue() const override { return 1; }
  bool Check() override;
  bool Start() override;
  void Stop() override { _watch.Remove(); }
  void Reset() override {}
  void Dispose() override;

 private:
  void TutorialComplete();
  // A pointer, not a reference as in the other controllers, so that Dispose can clear it; every
  // method that reads it tests it for null first.
  TutorialCompletedCondition* _condition;
  Subscription _watch;
};

}  // namespace bw

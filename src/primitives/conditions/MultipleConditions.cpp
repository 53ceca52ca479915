// The general conditions' controllers; each returns at once when a handler of its own event disposed it.
#include "primitives/conditions/MultipleConditions.h"

#include <cmath>

#include "framework/modules/ModulesManager.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

// These controllers turn child conditions, timestamps, the weekday and a tutorial's state into
// progress and completion. Start reports whether the condition is met already; later changes come
// through subscriptions to children, timers or the tutorial, and are announced by OnProgress and,
// when the condition is met, OnComplete. A handler may dispose the controller in the middle of
// this, so work after an event depends on the result of RaiseAndSurvive. Dispose drops both the
// handlers and the controller's own subscriptions.
std::unique_ptr<IConditionController> MultipleConditions::GetController() {
  return std::make_unique<MultipleConditionsController>(*this);
}
MultipleConditionsController::MultipleConditionsController(MultipleConditions& condition) : _condition(condition) {
  // Null entries get no controller, so they never count towards the required number.
  for (auto& c : _condition.Conditions())
    if (c) _conditionControllers.push_back({c->GetController(), {}});
}

// Each child has a single watch slot: an incomplete child is watched for completion, a complete
// one for falling back. Filling the slot one way drops the other subscription.
void MultipleConditionsController::WatchComplete(size_t index) {
  auto& child = _conditionControllers[index];
  child.watch.Remove();
  child.watch =
      child.controller->OnComplete.Subscribe(*this, [this, index](IConditionController&) { ChildComplete(index); });
}
void MultipleConditionsController::WatchProgress(size_t index) {
  auto& child = _conditionControllers[index];
  child.watch.Remove();
  child.watch =
      child.controller->OnProgress.Subscribe(*this, [this, index](IConditionController&) { ChildProgress(index); });
}

bool MultipleConditionsController::Start() {
  if (_disposed) return false;
  // Counted afresh, so a repeated Start does not add to an old count. If three children answer
  // true, false, true, progress becomes 2, and with 2 required the result is true.
  _progress = 0;
  for (size_t i = 0; i < _conditionControllers.size(); ++i) {
    if (_conditionControllers[i].controller->Start()) {
      _progress += 1;
      WatchProgress(i);
    } else {
      WatchComplete(i);
    }
  }
  return Check();
}

void MultipleConditionsController::ChildComplete(size_t index) {
  if (_disposed) return;
  // Watch the child's regressions before telling anybody: a handler may dispose this controller.
  WatchProgress(index);
  // With 2 required, going from 1 to 2 raises both events; a third completion makes 3 and raises
  // both again, because Check still holds.
  _progress += 1;
  if (!RaiseAndSurvive(OnProgress)) return;
  if (Check()) RaiseAndSurvive(OnComplete);
}

void MultipleConditionsController::ChildProgress(size_t index) {
  // A complete child may report progress and still be complete; the count drops only when its
  // Check now fails.
  if (_disposed || _conditionControllers[index].controller->Check()) return;
  WatchComplete(index);
  _progress -= 1;
  RaiseAndSurvive(OnProgress);
}

void MultipleConditionsController::Stop() {
  // Only the subscriptions go; the count and the child controllers stay.
  for (auto& child : _conditionControllers) child.watch.Remove();
}

void MultipleConditionsController::Reset() {
  _progress = 0;
  for (auto& child : _conditionControllers) {
    child.controller->Reset();
    // Counted by Check and not assumed to be zero, because a child can still be met after its
    // Reset: a date range's Reset does nothing.
    if (child.controller->Check()) _progress += 1;
  }
}

void MultipleConditionsController::Dispose() {
  if (_disposed) return;
  // Set before the cleanup, so a second call, such as the destructor's after an explicit Dispose,
  // returns at once.
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
  for (auto& child : _conditionControllers) child.controller->Dispose();
  _conditionControllers.clear();
}

DateRangeCondition::DateRangeCondition(double beginTimestamp, double endTimestamp)
    : _beginDate(beginTimestamp), _endDate(endTimestamp) {}
std::unique_ptr<IConditionController> DateRangeCondition::GetController() {
  return std::make_unique<DateRangeConditionController>(*this);
}
Subscription DateRangeCondition::Watch(FixedDateTimeTimer& timer, int& watchers, const Owner& owner,
                                       std::function<void()> handler) {
  auto subscription = timer.OnTimeEnd.Subscribe(owner, std::move(handler));
  ++watchers;
  // A timer already running for another controller is not started again.
  if (!timer.IsRunning()) timer.Start();
  return subscription;
}
void DateRangeCondition::Unwatch(FixedDateTimeTimer& timer, int& watchers, Subscription& subscription) {
  // An inactive subscription holds no place in the count, so calling twice is harmless. With two
  // watchers, Stop and then Dispose on one of them takes the count from 2 to 1, and the timer runs
  // on for the other.
  if (!subscription.Active()) return;
  subscription.Remove();
  if (--watchers <= 0) {
    watchers = 0;
    timer.Stop();
  }
}

DateRangeConditionController::DateRangeConditionController(DateRangeCondition& condition) : _condition(condition) {
  const double now = TimerClock::Timestamp();
  // With begin 100 and end 200: at 50 the controller waits for the begin; at 100 or 150 it is
  // complete and watches the end; at 200 it watches nothing and stays incomplete.
  if (_condition._beginDate.EndTimestamp() > now) {
    _begin = _condition.Watch(_condition._beginDate, _condition._beginWatchers, *this, [this] { BeginEnded(); });
  } else if (now < _condition._endDate.EndTimestamp()) {
    _completed = true;
    WatchEnd();
  }
}
void DateRangeConditionController::WatchEnd() {
  _end = _condition.Watch(_condition._endDate, _condition._endWatchers, *this, [this] { EndEnded(); });
}
void DateRangeConditionController::BeginEnded() {
  if (_disposed) return;
  _condition.Unwatch(_condition._beginDate, _condition._beginWatchers, _begin);
  // Both ends may pass during one suspension: an end already passed leaves the range incomplete.
  if (!(TimerClock::Timestamp() < _condition._endDate.EndTimestamp())) return;
  // The state and the end watch are settled before the events, because a handler may read this
  // controller or dispose it.
  _completed = true;
  WatchEnd();
  if (!RaiseAndSurvive(OnProgress)) return;
  RaiseAndSurvive(OnComplete);
}
void DateRangeConditionController::EndEnded() {
  if (_disposed) return;
  _condition.Unwatch(_condition._endDate, _condition._endWatchers, _end);
  // Leaving the range raises OnProgress alone. The begin watch is gone by now, so this controller
  // does not complete again.
  _completed = false;
  RaiseAndSurvive(OnProgress);
}
void DateRangeConditionController::Stop() {
  _condition.Unwatch(_condition._beginDate, _condition._beginWatchers, _begin);
  _condition.Unwatch(_condition._endDate, _condition._endWatchers, _end);
}
void DateRangeConditionController::Dispose() {
  if (_disposed) return;
  _disposed = true;
  Stop();
  OnProgress.Clear();
  OnComplete.Clear();
}

std::unique_ptr<IConditionController> DayOfWeekCondition::GetController() {
  return std::make_unique<DayOfWeekConditionController>(*this);
}
DayOfWeekConditionController::~DayOfWeekConditionController() {
  _timer.Remove();
  _dailyTimerCheck.Stop();
}
bool DayOfWeekConditionController::Check() {
  // After disposal the last result is returned and no event is raised.
  if (_disposed) return _completed;
  double seconds = TimerClock::DeviceUtcSeconds();
  if (!_condition.UseUtc()) seconds += TimerClock::DeviceLocalOffsetSeconds();
  // Floor, not truncation, puts times before 1970 in the right day: -1 second is day -1, not day
  // 0.
  const auto days = static_cast<int64_t>(std::floor(seconds / 86400));
  // Adding 7 and taking the remainder again keeps negative days within 0 to 6: day 0 gives 4,
  // Thursday; day -5 gives -1, then 6, Saturday.
  const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  const bool met = weekday == static_cast<int>(_condition.Day());
  if (met != _completed) {
    // Stored before the events, so a handler that calls Check or Progress finds no change and does
    // not raise them again. The local `met` is returned because the controller may be gone
    // afterwards.
    _completed = met;
    if (!RaiseAndSurvive(OnProgress)) return met;
    if (met) RaiseAndSurvive(OnComplete);
  }
  return met;
}
double DayOfWeekConditionController::Progress() const {
  // Evaluates the day again, so even this const read can raise the events when the weekday has
  // changed.
  return const_cast<DayOfWeekConditionController*>(this)->Check() ? 1 : 0;
}
bool DayOfWeekConditionController::Start() {
  if (_disposed) return false;
  _timer.Remove();
  _timer = _dailyTimerCheck.OnTimeEnd.Subscribe(*this, [this] { Midnight(); });
  _dailyTimerCheck.Start();
  return Check();
}
void DayOfWeekConditionController::Midnight() {
  // Check may run handlers that dispose this controller, so the timer is started for the next day
  // only if it is still alive and not disposed.
  if (Survives([this] { Check(); }) && !_disposed) _dailyTimerCheck.Start();
}
void DayOfWeekConditionController::Stop() {
  _timer.Remove();
  _dailyTimerCheck.Stop();
}
void DayOfWeekConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

std::unique_ptr<IConditionController> TutorialCompletedCondition::GetController() {
  return std::make_unique<TutorialCompletedConditionController>(*this);
}
double TutorialCompletedConditionController::Progress() const {
  auto* tutorial = _condition ? _condition->Tutorial() : nullptr;
  return tutorial && tutorial->IsCompleted() ? 1 : 0;
}
bool TutorialCompletedConditionController::Check() {
  auto* tutorial = _condition ? _condition->Tutorial() : nullptr;
  // Without a tutorial the answer is false, even when the wanted state is "not completed".
  return tutorial && tutorial->IsCompleted() == _condition->Completed();
}
bool TutorialCompletedConditionController::Start() {
  auto* tutorial = _condition ? _condition->Tutorial() : nullptr;
  if (_disposed || !tutorial) return false;
  if (tutorial->IsCompleted()) return true;
  _watch.Remove();
  _watch = tutorial->OnComplete.Subscribe(*this, [this] { TutorialComplete(); });
  return false;
}
void TutorialCompletedConditionController::TutorialComplete() {
  // Dropped before the events, while the controller is certain to exist.
  _watch.Remove();
  if (!RaiseAndSurvive(OnProgress)) return;
  if (Check()) RaiseAndSurvive(OnComplete);
}
void TutorialCompletedConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  _watch.Remove();
  // With the condition cleared, Progress gives 0 and Check gives false after disposal.
  _condition = nullptr;
}

BW_REGISTER_BLOCK(ICondition, MultipleConditions, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(ICondition, DateRangeCondition, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(ICondition, DayOfWeekCondition, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(ICondition, TutorialCompletedCondition, BW_FRAMEWORK_NS);

}  // namespace bw

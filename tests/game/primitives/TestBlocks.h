// Small registered blocks for the primitives' tests: a counting reward and action, and a condition completed by hand.
#pragma once
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "primitives/holders/ConfigHolder.h"

namespace bw::test {

// Grants `amount` into a shared tally per Take.
inline double gTally = 0;
// Holds the authored amount, and each controller copies it, so Multiply on one controller leaves
// the block and its other controllers as they were. The tally is global, so a test that compares
// it must zero it first.
struct TallyReward : IReward {
  double amount = 0;
  std::unique_ptr<IRewardController> GetController() override;
  void Describe(Fields& fields) override { BlockFields{fields}("amount", "amount", amount); }
};
struct TallyRewardController : IRewardController {
  double amount;
  explicit TallyRewardController(double a) : amount(a) {}
  void Take() override { gTally += amount; }
  void Multiply(double m) override { amount *= m; }
};
// Defined below the controller because make_unique needs the complete type.
inline std::unique_ptr<IRewardController> TallyReward::GetController() {
  return std::make_unique<TallyRewardController>(amount);
}
inline std::unique_ptr<IReward> Tally(double amount) {
  auto r = std::make_unique<TallyReward>();
  r->amount = amount;
  return r;
}

// Executes into a log and answers `result`.
inline std::vector<std::string> gActionLog;
struct LogAction : IAction {
  std::string name;
  // What Execute reports to its caller; the log line is written either way.
  bool result = true;
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& f) override {
    f("name", name);
    f("result", result);
  }
};
// Refers to the action instead of copying it, so the action must outlive the controller, and a
// changed name or result shows in the next Execute.
struct LogActionController : IActionController {
  LogAction& action;
  explicit LogActionController(LogAction& a) : action(a) {}
  bool Execute(const std::vector<double>& args) override {
    // The name "speed" with arguments 3 and 0 gives "speed 3 0"; with no arguments the name keeps
    // a trailing space.
    gActionLog.push_back(fmt::format("{} {}", action.name, fmt::join(args, " ")));
    return action.result;
  }
};
inline std::unique_ptr<IActionController> LogAction::GetController() {
  return std::make_unique<LogActionController>(*this);
}

// A condition met while `met` is set; Complete() announces it to every started controller.
struct ManualCondition : ICondition {
  bool met = false;
  Event<> completed;
  std::unique_ptr<IConditionController> GetController() override;
  // The two values are ignored, so a controller made this way depends on `met` alone, like any
  // other.
  std::unique_ptr<IConditionController> GetController(double, double) override { return GetController(); }
  void Describe(Fields& f) override { f("met", met); }
  void Complete() {
    met = true;
    completed.Raise();
  }
  // Raises the same event as Complete, but with `met` already false, so controllers report
  // progress and no completion.
  void Undo() {
    met = false;
    completed.Raise();
  }
};
struct ManualConditionController : ConditionControllerBase {
  ManualCondition& c;
  bool done = false;
  explicit ManualConditionController(ManualCondition& condition) : c(condition) {}
  double Progress() const override { return c.met ? 1 : 0; }
  double CompleteValue() const override { return 1; }
  bool Check() override { return c.met; }
  // Returns true for a condition that is already met without raising OnComplete, so the caller has
  // to act on the result as well as on the event.
  bool Start() override {
    c.completed.Subscribe(*this, [this] {
      OnProgress.Raise(*this);
      // `met` is read again after the progress handlers have run, so a handler that undoes the
      // condition also holds back the completion.
      if (c.met) OnComplete.Raise(*this);
    });
    return c.met;
  }
  void Stop() override {}
  void Reset() override {}
  // Clears the listeners of this controller only; the condition's own event and its other
  // controllers carry on.
  void Dispose() override {
    _disposed = true;
    OnProgress.Clear();
    OnComplete.Clear();
  }
};
inline std::unique_ptr<IConditionController> ManualCondition::GetController() {
  return std::make_unique<ManualConditionController>(*this);
}

}  // namespace bw::test

// A list of line actions bound to one line as a whole and executed together: a manager's mechanic.
#pragma once
#include <memory>
#include <vector>

#include "primitives/holders/ConfigHolder.h"
#include "production/actions/IMergeableGeneratorActionController.h"

namespace bw {

class MergeableGeneratorMultipleActions : public IAction {
 public:
  MergeableGeneratorMultipleActions() = default;
  explicit MergeableGeneratorMultipleActions(std::vector<std::unique_ptr<IAction>> actions)
      : _actions(std::move(actions)) {}
  // An empty holder keeps its place: members follow the line's list by position.
  void Describe(Fields& fields) override {
    BlockFields{fields}("_actions", "actions", _actions, ConfigRule::KeepEmpty);
  }
  std::vector<std::unique_ptr<IAction>>& Actions() { return _actions; }
  // A new controller on every call, so each user keeps its own remembered factors.
  std::unique_ptr<IActionController> GetController() override;
  template <class T>
  T* Get() const {
    for (auto& a : _actions)
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<IAction>> _actions;
};

class MergeableGeneratorMultipleActionsController : public IMergeableGeneratorActionController {
 public:
  explicit MergeableGeneratorMultipleActionsController(MergeableGeneratorMultipleActions& actions)
      : _actions(actions) {}
  const std::vector<std::unique_ptr<IActionController>>& ActionControllers();
  bool Execute(const std::vector<double>& args) override;
  // Binds the members; the composite itself keeps no line, so Generator stays empty.
  void SetGenerator(MergeableGeneratorController* line) override;
  MergeableGeneratorController* Generator() const override { return nullptr; }
  // A composite has no single value.
  double GetImprovement(const std::vector<double>& args) const override;

 private:
  MergeableGeneratorMultipleActions& _actions;
  std::vector<std::unique_ptr<IActionController>> _actionControllers;
  bool _made = false;
};

}  // namespace bw

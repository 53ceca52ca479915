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
  void Describe(Fields& f) override { f("_actions", _actions); }
  std::vector<std::unique_ptr<IAction>>& Actions() { return _actions; }
  // A new controller on every call, so each user keeps its own remembered factors.
  std::unique_ptr<IActionController> GetController() override;
  std::unique_ptr<IActionConfig> GetConfig() const override;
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

struct MergeableGeneratorMultipleActionsConfig : IActionConfig {
  std::vector<ActionConfig> actions;
  std::unique_ptr<IAction> Get(ModulesManager* modules) const override;
  void Describe(Fields& f) override { f("actions", actions); }
};

}  // namespace bw

// Several actions executed as one, with the same arguments.
#pragma once
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class MultipleActions : public IAction {
 public:
  MultipleActions() = default;
  explicit MultipleActions(std::vector<std::unique_ptr<IAction>> actions) : _actions(std::move(actions)) {}
  std::vector<std::unique_ptr<IAction>>& Actions() { return _actions; }
  // The first child of type T, or null.
  template <class T>
  T* Get() const {
    for (auto& a : _actions)
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& fields) override { BlockFields{fields}("_actions", "actions", _actions); }

 private:
  std::vector<std::unique_ptr<IAction>> _actions;
};

class MultipleActionsController : public IActionController {
 public:
  explicit MultipleActionsController(MultipleActions& actions) : _actions(actions) {}
  MultipleActions& Actions() { return _actions; }
  // Made from the children on the first read and kept.
  const std::vector<std::unique_ptr<IActionController>>& ActionControllers();
  // Every child runs; true when at least one applied its effect.
  bool Execute(const std::vector<double>& args) override;

 private:
  MultipleActions& _actions;
  std::vector<std::unique_ptr<IActionController>> _actionControllers;
  bool _made = false;
};

}  // namespace bw

// Composite action: children made on first use, all executed in order.
#include "primitives/actions/MultipleActions.h"

namespace bw {

std::unique_ptr<IActionController> MultipleActions::GetController() {
  return std::make_unique<MultipleActionsController>(*this);
}

std::unique_ptr<IActionConfig> MultipleActions::GetConfig() const {
  auto config = std::make_unique<MultipleActionsConfig>();
  for (auto& a : _actions) config->actions.emplace_back(a.get());
  return config;
}

const std::vector<std::unique_ptr<IActionController>>& MultipleActionsController::ActionControllers() {
  if (!_made) {
    _made = true;
    for (auto& a : _actions.Actions())
      if (a) _actionControllers.push_back(a->GetController());
  }
  return _actionControllers;
}

bool MultipleActionsController::Execute(const std::vector<double>& args) {
  bool any = false;
  for (auto& c : ActionControllers()) any = c->Execute(args) || any;
  return any;
}

std::unique_ptr<IAction> MultipleActionsConfig::Get(ModulesManager* modules) const {
  std::vector<std::unique_ptr<IAction>> children;
  for (auto& holder : actions)
    if (holder.IsValid()) children.push_back(holder.Get(modules));
  return std::make_unique<MultipleActions>(std::move(children));
}

BW_REGISTER_BLOCK_WITH_STRUCT(IAction, MultipleActions, BW_FRAMEWORK_NS);

}  // namespace bw

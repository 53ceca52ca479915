// Composite action: children made on first use, all executed in order.
#include "primitives/actions/MultipleActions.h"

namespace bw {

// Builds one child controller per non-null action on the first read, then runs them in list order.
// The controller keeps a reference to its action, which has to outlive it.
std::unique_ptr<IActionController> MultipleActions::GetController() {
  return std::make_unique<MultipleActionsController>(*this);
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
  // The call stands left of `||`, so a child still runs after an earlier one returned true.
  for (auto& c : ActionControllers()) any = c->Execute(args) || any;
  return any;
}

BW_REGISTER_BLOCK(IAction, MultipleActions, BW_FRAMEWORK_NS);

}  // namespace bw

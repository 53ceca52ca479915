// The composite line action: member controllers made once, each bound and executed in list order.
#include "production/actions/MergeableGeneratorMultipleActions.h"

namespace bw {

std::unique_ptr<IActionController> MergeableGeneratorMultipleActions::GetController() {
  return std::make_unique<MergeableGeneratorMultipleActionsController>(*this);
}

const std::vector<std::unique_ptr<IActionController>>&
MergeableGeneratorMultipleActionsController::ActionControllers() {
  if (!_made) {
    _made = true;
    // An empty entry (an invalid holder) has no controller to make.
    for (auto& a : _actions.Actions())
      if (a) _actionControllers.push_back(a->GetController());
  }
  return _actionControllers;
}

bool MergeableGeneratorMultipleActionsController::Execute(const std::vector<double>& args) {
  bool any = false;
  for (auto& c : ActionControllers()) any = c->Execute(args) || any;
  return any;
}

void MergeableGeneratorMultipleActionsController::SetGenerator(MergeableGeneratorController* line) {
  for (auto& c : ActionControllers())
    if (auto* bound = dynamic_cast<IMergeableGeneratorActionController*>(c.get())) bound->SetGenerator(line);
}

double MergeableGeneratorMultipleActionsController::GetImprovement(const std::vector<double>&) const {
  throw NotImplemented("a composite line action has no single improvement");
}

BW_REGISTER_BLOCK(IAction, MergeableGeneratorMultipleActions, BW_GAME_NS ".Generators");

}  // namespace bw

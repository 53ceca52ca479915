// The power increment: one increment for [level], one per replayed level for [to, from].
#include "production/boost/TemporaryBoostPowerIncrementAction.h"

#include "production/boost/TemporaryBoostController.h"

namespace bw {

// An action's controller turns level arguments into a number of increments and applies them one by
// one to the boost controller. It reports failure, changing nothing, until the boost module is set
// and initialised.
std::unique_ptr<IActionController> TemporaryBoostPowerIncrementAction::GetController() {
  return std::make_unique<TemporaryBoostPowerIncrementActionController>(*this);
}

bool TemporaryBoostPowerIncrementActionController::Execute(const std::vector<double>& args) {
  auto* module = _action.GetTemporaryBoostModule();
  auto* controller = module && module->IsInitialized() ? module->Controller() : nullptr;
  if (!controller) return false;
  int levels = 1;
  // Going from level 3 to 5 gives args 5 and 3, so two increments; a target at or below the start
  // gives none, yet still counts as done. Fewer than two arguments mean one increment.
  if (args.size() >= 2) levels = args[0] > args[1] ? static_cast<int>(args[0] - args[1]) : 0;
  for (int i = 0; i < levels; ++i) controller->IncrementPowerMultiplier(_action.Increment());
  return true;
}

BW_REGISTER_BLOCK(IAction, TemporaryBoostPowerIncrementAction, BW_GAME_NS ".Generators.TemporaryBoost");

}  // namespace bw

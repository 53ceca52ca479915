// Restaurant-wide actions: increments that add up into the income multiplier, factors that multiply the offline cap.
#include "production/actions/RestaurantActions.h"

#include <cmath>

#include "framework/modules/ModulesManager.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

namespace {
// Applies level-based multipliers to a restaurant's production controller or to its offline
// controller. Execute evaluates the equation for one argument list or for a range of levels,
// merges the result with what this controller has applied before, and passes on only the change as
// a factor. The running value lives in the action controller, so successive levels must go through
// the same instance. Until the module is initialised, Execute returns false and records nothing.
bool Ready(MergeableGeneratorsModule* module) { return module && module->IsInitialized(); }
// Drops the fraction towards zero: 2.9 gives 2 and -1.5 gives -1. The value has to fit in an int.
int Truncated(double value) { return static_cast<int>(std::trunc(value)); }
}  // namespace

ImproveGeneratorsIncomeAction::ImproveGeneratorsIncomeAction(MergeableGeneratorsModule* module,
                                                             std::unique_ptr<IEquation> equation, bool isTemporary)
    : _multiplierEquation(std::move(equation)), _isTemporary(isTemporary) {
  _generatorsModule.Set(module);
}

std::unique_ptr<IActionController> ImproveGeneratorsIncomeAction::GetController() {
  return std::make_unique<ImproveGeneratorsIncomeActionController>(*this);
}

double ImproveGeneratorsIncomeActionController::GetMultiplier(int level) const {
  return CalcOrZero(_action.MultiplierEquation(), {static_cast<double>(level)});
}

bool ImproveGeneratorsIncomeActionController::Execute(const std::vector<double>& args) {
  MergeableGeneratorsModule* module = _action.GeneratorsModule();
  if (!Ready(module) || !module->Controller()) return false;
  double m = 0;
  if (args.size() > 1) {
    // The range runs from args[1] up to but not including args[0]: {3, 1} adds the values of
    // levels 1 and 2.
    for (int i = Truncated(args[1]); i < Truncated(args[0]); ++i) m += GetMultiplier(i);
  } else {
    m = CalcOrZero(_action.MultiplierEquation(), args);
  }
  if (_currentMultiplier != 0) {
    const double n = _currentMultiplier + m;
    // The target accepts factors, so a sum is passed as a ratio. After 2 has been applied, adding
    // 3 makes the total 5 and sends 5 / 2 = 2.5, and 2 * 2.5 is 5.
    module->Controller()->AddGlobalPowerMultiplier(n / _currentMultiplier, _action.IsTemporary());
    _currentMultiplier = n;
  } else {
    _currentMultiplier = m;
    module->Controller()->AddGlobalPowerMultiplier(m, _action.IsTemporary());
  }
  return true;
}

OfflineTimeMultiplyAction::OfflineTimeMultiplyAction(MergeableGeneratorsModule* module,
                                                     std::unique_ptr<IEquation> equation)
    : _multiplierEquation(std::move(equation)) {
  _generatorsModule.Set(module);
}

std::unique_ptr<IActionController> OfflineTimeMultiplyAction::GetController() {
  return std::make_unique<OfflineTimeMultiplyActionController>(*this);
}

double OfflineTimeMultiplyActionController::GetMultiplier(int level) const {
  return CalcOrZero(_action.MultiplierEquation(), {static_cast<double>(level)});
}

bool OfflineTimeMultiplyActionController::Execute(const std::vector<double>& args) {
  MergeableGeneratorsModule* module = _action.GeneratorsModule();
  if (!Ready(module) || !module->Offline()) return false;
  // Starts at 1, the neutral factor, so an empty range of levels changes nothing.
  float m = 1;
  if (args.size() > 1) {
    for (int i = Truncated(args[1]); i < Truncated(args[0]); ++i) m *= static_cast<float>(GetMultiplier(i));
  } else {
    m = static_cast<float>(CalcOrZero(_action.MultiplierEquation(), args));
  }
  if (_currentMultiplier != 0) {
    // Here the ratio comes back to m itself: with 2 applied and m = 3, the running value becomes 6
    // and the factor sent is 3.
    const float n = m * _currentMultiplier;
    module->Offline()->MultiplyOfflineTime(n / _currentMultiplier);
    _currentMultiplier = n;
  } else {
    _currentMultiplier = m;
    module->Offline()->MultiplyOfflineTime(m);
  }
  return true;
}

BW_REGISTER_BLOCK(IAction, ImproveGeneratorsIncomeAction, BW_GAME_NS ".Generators");
BW_REGISTER_BLOCK(IAction, OfflineTimeMultiplyAction, BW_GAME_NS ".Generators");

}  // namespace bw

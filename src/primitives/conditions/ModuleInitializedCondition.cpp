// The module-initialised condition and its controller, which waits for the module's OnInitialize.
#include "primitives/conditions/ModuleInitializedCondition.h"

namespace bw {

BW_REGISTER_BLOCK(ICondition, ModuleInitializedCondition, BW_FRAMEWORK_NS);

std::unique_ptr<IConditionController> ModuleInitializedCondition::GetController() {
  return std::make_unique<ModuleInitializedConditionController>(*this);
}

std::unique_ptr<IConditionController> ModuleInitializedCondition::GetController(double, double) {
  throw std::logic_error("This condition does not use progress");
}

ModuleInitializedConditionController::ModuleInitializedConditionController(ModuleInitializedCondition& condition)
    : _module(condition.GetModule()) {}

ModuleInitializedConditionController::~ModuleInitializedConditionController() { Dispose(); }

bool ModuleInitializedConditionController::Start() {
  if (Check()) return true;
  // Not WhenInitialized: a condition already met answers by Start's result, and one met later raises its events.
  _subscription.Remove();
  if (_module)
    _subscription = _module->OnInitialize.Subscribe(*this, &ModuleInitializedConditionController::OnModuleInitialize);
  return false;
}

void ModuleInitializedConditionController::OnModuleInitialize() {
  _subscription.Remove();
  OnProgress.Raise(*this);
  OnComplete.Raise(*this);
}

void ModuleInitializedConditionController::Stop() { _subscription.Remove(); }

void ModuleInitializedConditionController::Dispose() {
  OnProgress.Clear();
  OnComplete.Clear();
  _subscription.Remove();
}

}  // namespace bw

// The boost-additions condition and its counting controller.
#include "production/boost/ActivateTemporaryBoostsCondition.h"

#include "production/boost/TemporaryBoostController.h"

namespace bw {

// Counts additions of boost time by listening to the boost controller's OnActiveBoostAdded, and
// completes once the count reaches the needed number. A new controller starts from zero, while the
// other overload resumes from given values. Start subscribes and checks at once, each addition
// then checks again, and Stop ends the listening but keeps the count.
std::unique_ptr<IConditionController> ActivateTemporaryBoostsCondition::GetController() {
  return std::make_unique<ActivateTemporaryBoostsConditionController>(*this, Needed(), 0);
}

std::unique_ptr<IConditionController> ActivateTemporaryBoostsCondition::GetController(double completeValue,
                                                                                      double progress) {
  return std::make_unique<ActivateTemporaryBoostsConditionController>(*this, completeValue, progress);
}

ActivateTemporaryBoostsConditionController::ActivateTemporaryBoostsConditionController(
    ActivateTemporaryBoostsCondition& condition, double completeValue, double progress)
    : _condition(condition), _completeValue(completeValue), _progress(progress) {}

void ActivateTemporaryBoostsConditionController::Listen() {
  auto* module = _condition.GetTemporaryBoostModule();
  if (auto* controller = module ? module->Controller() : nullptr)
    _added = controller->OnActiveBoostAdded.Subscribe(*this, [this](float) { OnBoostAdded(); });
}

bool ActivateTemporaryBoostsConditionController::Start() {
  auto* module = _condition.GetTemporaryBoostModule();
  // Dropping earlier subscriptions first keeps a repeated Start from counting each addition twice.
  _added.Remove();
  _setup.Remove();
  if (module && module->Controller()) {
    Listen();
  } else if (module) {
    // Started before the boost module has its controller: count from its set-up on.
    _setup = module->OnSetup.Subscribe(*this, [this] {
      _setup.Remove();
      Listen();
    });
  }
  // A target that is already met completes here without any addition, for example 0 needed with 0
  // counted.
  return Check();
}

void ActivateTemporaryBoostsConditionController::OnBoostAdded() {
  _progress += 1;
  // Handlers may dispose of this controller, so no member is touched after a false result.
  if (!RaiseAndSurvive(OnProgress)) return;
  Check();
}

bool ActivateTemporaryBoostsConditionController::Check() {
  if (_completed) return true;
  if (!(_completeValue <= _progress)) return false;
  // Set before raising, so a handler that calls Check again gets true and OnComplete is not raised
  // twice.
  _completed = true;
  RaiseAndSurvive(OnComplete);
  return true;
}

void ActivateTemporaryBoostsConditionController::Stop() {
  _setup.Remove();
  _added.Remove();
}

void ActivateTemporaryBoostsConditionController::Reset() {
  _completed = false;
  // Calculates the target afresh, replacing one passed in at construction; subscriptions stay as
  // they are.
  _completeValue = _condition.Needed();
  _progress = 0;
}

void ActivateTemporaryBoostsConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

BW_REGISTER_BLOCK(ICondition, ActivateTemporaryBoostsCondition, BW_GAME_NS ".Generators.TemporaryBoost");

}  // namespace bw

// The building level condition: it reads the level once the building is unlocked and follows its level changes.
#include "production/buildings/BuildingLevelCondition.h"

#include "production/buildings/BuildingModel.h"

namespace bw {

// Compares a building's level with an authored target and completes once the level is at least
// that high. The controller works in two stages: it waits for the unlock while the building is
// locked, then reads the level and listens for changes. Check latches the completion and drops
// both subscriptions.
BW_REGISTER_TYPE(ICondition, BuildingLevelCondition, "BuildingLevelCondition");

void BuildingLevelCondition::Describe(Fields& f) {
  f.Required("_buildingModel", _buildingModel);
  f("_targetLevel", _targetLevel);
}

std::unique_ptr<IConditionController> BuildingLevelCondition::GetController() {
  return std::make_unique<BuildingLevelConditionController>(*this);
}
std::unique_ptr<IConditionController> BuildingLevelCondition::GetController(double, double) {
  throw NotImplemented(kNoProgress);
}

bool BuildingLevelCondition::IgnoreRemoteConfig() const {
  throw NotImplemented("BuildingLevelCondition has no remote form");
}

BuildingLevelConditionController::BuildingLevelConditionController(BuildingLevelCondition& condition)
    : _condition(condition), _completeValue(condition.TargetLevel()) {
  // Asking the model creates its controller when none exists yet. Without a model the handle stays
  // empty and the progress stays at 0.
  if (BuildingModel* model = condition.Model()) _buildingController.Reset(&model->Controller());
}

bool BuildingLevelConditionController::Start() {
  if (BuildingController* building = _buildingController.Get()) {
    if (building->Unlocked()) {
      Init();
    } else if (!_unlockSubscription.Active()) {
      _unlockSubscription = building->OnUnlock.Subscribe(*this, [this](BuildingController&) {
        _unlockSubscription.Remove();
        Init();
      });
    }
  }
  return Check();
}

void BuildingLevelConditionController::Init() {
  BuildingController* building = _buildingController.Get();
  if (!building) return;
  _progress = building->Level();
  // A target already reached needs no subscription, and the Active test keeps a second Init from
  // adding another. With a target of 3, level 2 subscribes and the change to 3 completes.
  if (Check() || _levelSubscription.Active()) return;
  _levelSubscription = building->OnLevelChange.Subscribe(*this, [this](BuildingController& changed, int) {
    _progress = changed.Level();
    Check();
  });
}

bool BuildingLevelConditionController::Check() {
  if (_completed) return true;
  if (_completeValue > _progress) return false;
  _completed = true;
  _levelSubscription.Remove();
  _unlockSubscription.Remove();
  // If a listener destroyed this controller, its members cannot be read, so true is returned
  // outright and Init leaves at once. Otherwise the flag is read again, because a listener may
  // have called Reset.
  if (!RaiseAndSurvive(OnComplete)) return true;
  return _completed;
}

void BuildingLevelConditionController::Reset() {
  // Read from the condition again, so a target changed since construction takes effect here.
  _completeValue = _condition.TargetLevel();
  _progress = 0;
  _completed = false;
}

void BuildingLevelConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  _levelSubscription.Remove();
  _unlockSubscription.Remove();
}

}  // namespace bw

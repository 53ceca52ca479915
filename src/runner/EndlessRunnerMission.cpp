// Mission progress, completion and claims.
#include "runner/EndlessRunnerMission.h"

#include "runner/EndlessRunnerSettings.h"

namespace bw {

// Keeps a mission's progress against a goal and a reward that its two equations work out from the
// level. Setup ties the mission to the settings, through which completion and claims are announced
// and from which the keys are built, so it must come before any key is asked for. LoadData
// restores saved progress, and ResetMission starts a level afresh.
BW_REGISTER_TYPE(EndlessRunnerMission, CommonItemMission, "CommonItemMission");
BW_REGISTER_TYPE(EndlessRunnerMission, RareItemMission, "RareItemMission");
BW_REGISTER_TYPE(EndlessRunnerMission, DistanceMission, "DistanceMission");

void EndlessRunnerMission::Goals(int level) {
  const std::vector<double> vars{static_cast<double>(level)};
  _conditionValue = _condition->Calc(vars);
  _rewardAmountValue = _rewardAmountEquation->Calc(vars);
}

void EndlessRunnerMission::Setup(EndlessRunnerSettings& settings, int level) {
  _endlessRunnerSettings = &settings;
  Goals(level);
}

void EndlessRunnerMission::LoadData(const EndlessRunnerMissionData& data, int level) {
  _currentValue = data.progress;
  _isClaimed = data.isClaimed;
  Goals(level);
  // The goal must be worked out first. Saved progress of 12 against a goal of 10 loads as already
  // complete, so a later Add does not announce it again.
  _isComplete = _currentValue >= _conditionValue;
}

void EndlessRunnerMission::ResetMission(int level) {
  Goals(level);
  _currentValue = 0;
  _isComplete = false;
  _isClaimed = false;
}

void EndlessRunnerMission::Add(double value) {
  _currentValue += value;
  OnChangeValue.Raise(value);
  if (!_isComplete && _currentValue >= _conditionValue) {
    _isComplete = true;
    if (_endlessRunnerSettings) _endlessRunnerSettings->OnMissionComplete.Raise(*this);
  }
}

// The completion flag stays set: with a goal of 10, going from 10 down to 7 and back to 10 raises
// OnMissionComplete once, though IsComplete reads false in between.
void EndlessRunnerMission::Remove(double value) {
  _currentValue -= value;
  OnChangeValue.Raise(-value);
}

void EndlessRunnerMission::Set(double value) {
  if (value <= _currentValue) return;
  _currentValue = value;
  OnChangeValue.Raise(value);
}

void EndlessRunnerMission::Claim() {
  _isClaimed = true;
  if (_endlessRunnerSettings) _endlessRunnerSettings->OnMissionClaim.Raise(_rewardAmountValue);
}

std::string CommonItemMission::GetIconKey() const { return _endlessRunnerSettings->Model()._commonItem + "Icon"; }
std::string CommonItemMission::GetItemKey() const { return _endlessRunnerSettings->Model()._commonItem + "_Name"; }
std::string RareItemMission::GetIconKey() const { return _endlessRunnerSettings->Model()._rareItem + "Icon"; }
std::string RareItemMission::GetItemKey() const { return _endlessRunnerSettings->Model()._rareItem + "_Name"; }
std::string DistanceMission::GetIconKey() const {
  return EndlessRunnerStylesheet::Icon() + _endlessRunnerSettings->Model()._player;
}

}  // namespace bw

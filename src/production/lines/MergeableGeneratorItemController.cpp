// The carry cycle of one item: state entries with their durations, one state end per tick, pick-up and drop.
#include "production/lines/MergeableGeneratorItemController.h"

#include <algorithm>
#include <limits>

#include "production/lines/MergeableGeneratorController.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

// Carries goods for one slot by running a timed loop of states. Tick adds the frame's time and,
// once a state is finished, calls OnStateEnd, which moves goods through the line and enters the
// next state with its duration. _remainingTime counts up from 0 towards _currentMaxTime. Handlers
// run in the middle of these steps and may dispose the line, so after a drop the item is used
// again only once that has been ruled out.
MergeableGeneratorItemData::MergeableGeneratorItemData(const MergeableGeneratorItemController& item)
    : _level(item.Level()),
      _nextGenerationCounter(item.RemainingTime()),
      _state(static_cast<int32_t>(item.State())),
      _currentAmount(item.CurrentAmount()),
      _active(item.Active()) {}

uint64_t MergeableGeneratorItemController::ValueOfLevel(int level) {
  if (level <= 0) return 0;
  // Level 64 gives 2^63, the last power that fits; level 65 would shift by 64, which is undefined
  // for a 64-bit type, so from there on the value saturates.
  if (level - 1 >= 64) return std::numeric_limits<uint64_t>::max();
  return uint64_t{1} << (level - 1);
}

MergeableGeneratorItemController::MergeableGeneratorItemController(MergeableGeneratorController& line, bool active,
                                                                   int level)
    : _active(active), _generatorController(&line) {
  SetLevel(level);
}

MergeableGeneratorItemController::MergeableGeneratorItemController(MergeableGeneratorController& line,
                                                                   const MergeableGeneratorItemData& data)
    : _active(data._active), _generatorController(&line) {
  // A restored item starts a new load at time 0 with nothing carried, whatever state and amount
  // the record holds.
  SetLevel(data._level);
}

double MergeableGeneratorItemController::LoadTime() const {
  if (!_generatorController) return 0;
  return CalcOrZero(_generatorController->Model().LoadTimeEquation(), static_cast<double>(_level));
}

double MergeableGeneratorItemController::MovementTime() const {
  if (!_generatorController) return -1;
  const IEquation* equation = _generatorController->Model().MovementTimeEquation();
  return equation ? CalcOrZero(equation, static_cast<double>(_level)) : -1;
}

void MergeableGeneratorItemController::SetLevel(int level) {
  const int previous = _level;
  _level = level;
  _value = ValueOfLevel(level);
  if (level <= 0) {
    _remainingTime = 0;
  } else if (_generatorController) {
    _power = CalcOrZero(_generatorController->Model().PowerEquation(), {static_cast<double>(level)});
    // Only an empty slot that gets an item starts a load. Going from level 3 to 4 leaves the
    // running state and its duration alone, while the new power counts at once.
    if (previous <= 0) SetLoading();
  }
  OnLevelChange.Raise(*this, level);
}

void MergeableGeneratorItemController::SetActive(bool value) {
  if (value == _active) return;
  _active = value;
  OnActiveChange.Raise(*this, value);
}

void MergeableGeneratorItemController::Stop() {
  SetLevel(0);
  _remainingTime = 0;
}

void MergeableGeneratorItemController::Dispose() {
  _generatorController = nullptr;
  _level = 0;
  _value = 0;
}

float MergeableGeneratorItemController::LoadDuration() const {
  return static_cast<float>(LoadTime()) / _generatorController->LoadSpeedMultiplier();
}

float MergeableGeneratorItemController::MovementDuration() const {
  const float time =
      static_cast<float>(CalcOrZero(_generatorController->Model().MovementTimeEquation(), static_cast<double>(_level)));
  return time / _generatorController->MovementSpeedMultiplier();
}

// Does not reset _remainingTime: OnStateEnd has zeroed it by then, and SetLevel does so when it
// empties a slot. The event comes last, so handlers read the new state together with its duration.
void MergeableGeneratorItemController::Enter(EItemState state, float duration) {
  _state = state;
  _currentMaxTime = duration;
  OnStateChange.Raise(state);
}

void MergeableGeneratorItemController::SetLoading() { Enter(EItemState::Loading, LoadDuration()); }
void MergeableGeneratorItemController::SetUnloading() { Enter(EItemState::Unloading, LoadDuration()); }
void MergeableGeneratorItemController::SetTravelingToTarget() {
  Enter(EItemState::TravelingToTarget, MovementDuration());
}
void MergeableGeneratorItemController::SetTravelingToSource() {
  Enter(EItemState::TravelingToSource, MovementDuration());
}

void MergeableGeneratorItemController::Tick(float elapsed) {
  if (_level < 1 || !_active || !_generatorController) return;
  _remainingTime += elapsed;
  const MergeableGeneratorModel& model = _generatorController->Model();
  WarehouseController* source = _generatorController->SourceWarehouse();
  if (_state == EItemState::Loading && source) {
    const double stock = source->CurrentAmount();
    // Power 10 over 4 s gives 2.5 after 1 s. A stock of 2 caps that at 2, and the load then ends
    // early, as there is nothing more to wait for.
    const double grown = _power / _currentMaxTime * _remainingTime;
    _currentAmount = std::max(0.0, std::min(grown, std::min(stock, _power)));
    if (_currentAmount < stock && _remainingTime < _currentMaxTime) return;
    // With an empty source the load would otherwise end on every tick with 0.
    if (model.HasMinLoadTime() && stock <= 0 && _remainingTime < model.MinLoadTime()) return;
    OnStateEnd(_currentAmount);
    return;
  }
  if (_state == EItemState::Unloading && _currentAmount <= 0) {
    OnStateEnd(_power);
    return;
  }
  // Also ends a load without a source warehouse, which takes the full power once its time is up.
  // Time beyond the maximum is not carried into the next state.
  if (_remainingTime >= _currentMaxTime) OnStateEnd(_power);
}

bool MergeableGeneratorItemController::DropCarried() {
  const double carried = _currentAmount;
  if (_generatorController && !Survives([&] { _generatorController->Drop(carried); })) return false;
  if (!OnDrop.RaiseFrom(*this, carried)) return false;
  _currentAmount = 0;
  return true;
}

void MergeableGeneratorItemController::OnStateEnd(double amount) {
  _remainingTime = 0;
  const MergeableGeneratorModel& model = _generatorController->Model();
  // Both flags give load, travel, unload, return. Movement alone skips the unload, unload alone
  // skips both trips, and with neither the item stays in Loading and drops at once.
  switch (_state) {
    case EItemState::Loading:
      _currentAmount = _generatorController->PickUp(amount);
      if (model.HasMovementTime()) {
        SetTravelingToTarget();
      } else if (model.HasUnloadTime()) {
        SetUnloading();
      } else {
        // The next load takes the speed and level of now, though no state is entered.
        if (DropCarried() && _generatorController && _level > 0) _currentMaxTime = LoadDuration();
      }
      break;
    case EItemState::Unloading: {
      if (!DropCarried() || !_generatorController) return;
      if (model.HasMovementTime()) {
        SetTravelingToSource();
      } else {
        SetLoading();
      }
      break;
    }
    case EItemState::TravelingToSource:
      SetLoading();
      break;
    case EItemState::TravelingToTarget:
      if (model.HasUnloadTime()) {
        SetUnloading();
      } else {
        // The return trip is entered before the drop, so drop handlers already see
        // TravelingToSource; after an unload the drop comes first.
        if (Survives([this] { SetTravelingToSource(); })) DropCarried();
      }
      break;
  }
}

}  // namespace bw

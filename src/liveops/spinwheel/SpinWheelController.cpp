// Spins, set changes and the restore from the save; saved modifiers that no longer fit the settings or the set are
// logged and skipped rather than read out of range.
#include "liveops/spinwheel/SpinWheelController.h"

#include "engine/core/Log.h"

namespace bw {

namespace {
// Runs the wheel on the set that the calendar picks. Initialize seeds the wheel's random stream
// and then starts afresh or restores a save. FreeSpin and PaidSpin charge first and then share
// Spin, which draws a sector, takes its reward, updates the counters and raises OnSpin before the
// caller raises its own event. CalendarCheck puts in a new set when the period turns, with full
// free spins and a zero set count.
constexpr const char* kLog = "SpinWheelController";
constexpr int64_t kCheckTicks = 1'000'000;  // TryChangeCalendarTime in ticks

// Binds the wheel's stream as the random source for one operation.
class WheelDraws {
 public:
  // Puts back what was set before, never the engine's own source, which a restart destroys.
  explicit WheelDraws(Random& random) : _previous(RandomHelper::SetSource(&random)) {}
  // Restoring in the destructor covers early returns and exceptions as well as the normal end of
  // the scope.
  ~WheelDraws() { RandomHelper::SetSource(_previous); }
  WheelDraws(const WheelDraws&) = delete;
  WheelDraws& operator=(const WheelDraws&) = delete;

 private:
  Random* _previous;
};
}  // namespace

SpinWheelController::SpinWheelController(SpinWheelModel& model)
    : _spinPrice(model.spinPrice.get()),
      _spinWheelCalendar(model.calendar ? model.calendar->Get() : nullptr),
      _modifierSheet(&model.modifiers),
      _freeSpins(0, model.maxFreeSpins, model.maxFreeSpins),
      _firstTimesThreshold(model.firstTimesThreshold) {}

SpinWheelController::~SpinWheelController() = default;

void SpinWheelController::Initialize(DateTicks now) {
  _random.Seed(static_cast<uint64_t>(now.TotalDays()));
  if (_spinWheelCalendar) ChangeActiveSet(_spinWheelCalendar->GetActiveModel(now), now);
}

void SpinWheelController::Initialize(const SpinWheelData& data, DateTicks now) {
  // By day and spins so far, so a restart does not change the next prize.
  _random.Seed(static_cast<uint64_t>(now.TotalDays()) * 1'000'003u + static_cast<uint64_t>(data.totalSpins));
  LoadState(data, now);
}

void SpinWheelController::ChangeActiveSet(ISpinWheelSetModel* newSet, DateTicks now) {
  // With no new set, the old one stays with its counters and free spins.
  if (!newSet) {
    Log::Error(kLog, "The calendar has no set for " + now.ToString());
    return;
  }
  _activeSet = newSet->Get();
  {
    // The inner block ends the binding before the events below, so their handlers do not draw from
    // the wheel's stream through it.
    WheelDraws draws(_random);
    newSet->ApplyDefaultModifiers(*_activeSet);
  }
  _timesSpinnedCurrentSet = 0;
  _freeSpins.SetCurrentValueToMax();
  OnRefillFreeSpins.Raise();
  UpdateFirstTimes();
  // Stamped before OnActiveSetChange, because a handler that saves reads this value. An old stamp
  // in the save could make the next load change the set again.
  _previousCalendarChangeCheck = now;
  if (_activeSet) OnActiveSetChange.Raise(*_activeSet);
}

void SpinWheelController::LoadState(const SpinWheelData& data, DateTicks now) {
  _previousCalendarChangeCheck = DateTicks{data.previousCalendarChangeCheck};
  // Restored before the calendar is asked, since the total outlives a set change while the other
  // saved counts belong to one set.
  _totalSpins = data.totalSpins;
  if (!_spinWheelCalendar) return;
  ISpinWheelSetModel* model = nullptr;
  // If the period turned since the last check, the saved modifiers, set count and free spins are
  // dropped for those of a new set.
  if (_spinWheelCalendar->TryChange(_previousCalendarChangeCheck, now, model)) {
    ChangeActiveSet(model, now);
    return;
  }
  auto* active = _spinWheelCalendar->GetActiveModel(now);
  if (!active) return;
  _activeSet = active->Get();
  _timesSpinnedCurrentSet = data.timesSpinnedCurrentSet;
  UpdateFirstTimes();
  // Unlike ChangeActiveSet, this path applies no default modifiers; they come from the save.
  LoadModifiers(data.set);
  _freeSpins.SetCurrentValue(data.currentFreeSpins, false);
}

void SpinWheelController::LoadModifiers(const SpinWheelSetData& data) {
  // A modifier may have to draw again when its saved flags no longer fit, so the wheel's stream is
  // bound here too.
  WheelDraws draws(_random);
  const auto& sectors = _activeSet->Sectors();
  for (size_t i = 0; i < data.sectors.size(); ++i) {
    if (i >= sectors.size()) {
      Log::Error(kLog, "The save holds more sectors than the set; the rest are skipped");
      return;
    }
    for (const auto& saved : data.sectors[i].modifiers) {
      auto* model =
          _modifierSheet && _modifierSheet->contains(saved.key) ? _modifierSheet->at(saved.key).get() : nullptr;
      auto modifier = model ? model->Get() : nullptr;
      if (!modifier) {
        Log::Error(kLog, "Unknown saved modifier \"" + saved.key + "\" is skipped");
        continue;
      }
      _activeSet->AddModifier(*modifier, *sectors[i]->Pick(), saved.flags);
    }
  }
}

void SpinWheelController::UpdateFirstTimes() {
  if (!_activeSet) return;
  // With a threshold of 3 the flag is on before the first, second and third spins and off after
  // that; with 0 it is never on.
  for (auto& sector : _activeSet->Sectors()) sector->SetFirstTimes(_timesSpinnedCurrentSet < _firstTimesThreshold);
}

SpinWheelSector* SpinWheelController::Spin() {
  WheelDraws draws(_random);
  auto* chances = _activeSet ? _activeSet->Spin() : nullptr;
  auto* pick = chances ? chances->Pick() : nullptr;
  if (!pick) return nullptr;
  if (auto* reward = pick->Reward()) reward->Take();
  // Both counters move before OnSpin, so a save made by a handler includes this spin.
  ++_timesSpinnedCurrentSet;
  ++_totalSpins;
  UpdateFirstTimes();
  OnSpin.Raise(*pick);
  return pick;
}

bool SpinWheelController::FreeSpin(SpinWheelSector*& sector) {
  sector = nullptr;
  if (_freeSpins.CurrentValue() <= 0 || !_activeSet) return false;
  // Taken off before Spin, because OnSpin is raised inside it and a save made there must hold the
  // lower count.
  _freeSpins.SubstractValue(1, false);
  sector = Spin();
  if (!sector) return false;
  OnFreeSpin.Raise(*sector);
  return true;
}

bool SpinWheelController::PaidSpin(SpinWheelSector*& sector) {
  sector = nullptr;
  if (!_spinPrice || !_activeSet || !_spinPrice->CanPay()) return false;
  _spinPrice->Pay();
  sector = Spin();
  if (!sector) return false;
  OnPaidSpin.Raise(*sector);
  return true;
}

void SpinWheelController::CalendarCheck(DateTicks previousCalendarCheck, DateTicks now) {
  // A check at tick 5,000,000 lets the next one through from 6,000,000. A clock that steps back is
  // held here until it passes that point.
  if (now.ticks < previousCalendarCheck.ticks + kCheckTicks) return;
  ISpinWheelSetModel* model = nullptr;
  if (_spinWheelCalendar && _spinWheelCalendar->TryChange(_previousCalendarChangeCheck, now, model))
    ChangeActiveSet(model, now);
  _previousCalendarChangeCheck = now;
}

// Drops the handlers only. The set, counters and random stream stay, so the controller can go on
// once handlers are subscribed again.
void SpinWheelController::Dispose() {
  OnRefillFreeSpins.Clear();
  OnActiveSetChange.Clear();
  OnFreeSpin.Clear();
  OnPaidSpin.Clear();
  OnSpin.Clear();
}

}  // namespace bw

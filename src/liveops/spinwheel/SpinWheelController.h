// The wheel's running state: the active set, the free spins of this calendar period, the spins on this set (which
// switch first-times weights off), the paid price, and the set change when the calendar turns a period. Its
// authored configuration and the plain records it is saved as share this file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "liveops/spinwheel/DayOfWeekHourCalendar.h"
#include "platform/Random.h"
#include "primitives/gauges/Gauges.h"

namespace bw {

// Holds the wheel's authored model, the records it is saved as and the controller that runs it.
// The controller builds its calendar and copies the limits from the model, but keeps plain
// pointers to the price and the modifier sheet, so the model must outlive it. The records nest
// from wheel to set to sector to modifier, and sectors are matched by position. Callers use
// Initialize first, then the spin calls and a regular Tick or CalendarCheck, and follow changes
// through the events.
struct SpinWheelModel : Describable {
  void Describe(Fields& f) override {
    f.Required("calendar", calendar);
    f("maxFreeSpins", maxFreeSpins);
    f("firstTimesThreshold", firstTimesThreshold);
    f.Required("spinPrice", spinPrice);
    f("modifiers", modifiers);
  }
  std::unique_ptr<ISpinWheelCalendarModel> calendar;
  int maxFreeSpins = 3;
  int firstTimesThreshold = 0;
  std::unique_ptr<IPrice> spinPrice;
  // LoadModifiers looks saved modifiers up by these keys, so renaming a key makes it skip the ones
  // saved under the old name.
  OrderedMap<std::unique_ptr<ISpinWheelSectorModifierModel>> modifiers;
};

struct SpinWheelModifierData : Describable {
  // Declared because the constructor below would otherwise remove the default one.
  SpinWheelModifierData() = default;
  SpinWheelModifierData(std::vector<std::string> f, std::string k) : flags(std::move(f)), key(std::move(k)) {}
  void Describe(Fields& f) override {
    f("flags", flags);
    f("key", key);
  }
  // Text that the modifier recorded about its result, handed back to it on restore so it can
  // repeat that result.
  std::vector<std::string> flags;
  std::string key;
};

struct SpinWheelSectorData : Describable {
  void Describe(Fields& f) override { f("modifiers", modifiers); }
  std::vector<SpinWheelModifierData> modifiers;
};

struct SpinWheelSetData : Describable {
  void Describe(Fields& f) override { f("sectors", sectors); }
  // No sector id is stored. Entry i belongs to sector i of the active set, so reordering a set's
  // sectors moves saved modifiers to other sectors.
  std::vector<SpinWheelSectorData> sectors;
};

struct SpinWheelData : Describable {
  void Describe(Fields& f) override {
    f("currentFreeSpins", currentFreeSpins);
    f("set", set);
    f("previousCalendarChangeCheck", previousCalendarChangeCheck);
    f("saveTime", saveTime);
    f("timesSpinnedCurrentSet", timesSpinnedCurrentSet);
    f("totalSpins", totalSpins);
  }
  // The division is between integers, so part seconds are dropped: 2.9 seconds gives 2. The
  // argument must be in ticks on the same local clock as saveTime.
  float TimeSinceLastSave(int64_t now) const { return static_cast<float>((now - saveTime) / DateTicks::kPerSecond); }
  int currentFreeSpins = 0;
  SpinWheelSetData set;
  int64_t previousCalendarChangeCheck = 0;
  int64_t saveTime = 0;
  int timesSpinnedCurrentSet = 0;
  int totalSpins = 0;
};

class SpinWheelController : public Owner {
 public:
  // In seconds. CalendarCheck reads kCheckTicks, the same wait as 1,000,000 ticks, so the two must
  // change together.
  static constexpr float TryChangeCalendarTime = 0.1f;

  explicit SpinWheelController(SpinWheelModel& model);
  ~SpinWheelController() override;

  Event<> OnRefillFreeSpins;
  Event<SpinWheelSet&> OnActiveSetChange;
  Event<SpinWheelSector&> OnFreeSpin;
  Event<SpinWheelSector&> OnPaidSpin;
  Event<SpinWheelSector&> OnSpin;

  IPrice* SpinPrice() const { return _spinPrice; }
  ISpinWheelCalendar* SpinWheelCalendar() const { return _spinWheelCalendar.get(); }
  // Returns a copy, so changing it does not touch the controller's own gauge.
  GaugeInt FreeSpins() const { return _freeSpins; }
  int TimesSpinnedCurrentSet() const { return _timesSpinnedCurrentSet; }
  // Null until a set is in place. A set change destroys the old set, so do not keep this pointer
  // across a calendar check.
  SpinWheelSet* ActiveSet() const { return _activeSet.get(); }
  DateTicks PreviousCalendarChangeCheck() const { return _previousCalendarChangeCheck; }
  int TotalSpins() const { return _totalSpins; }
  bool CanUseFreeSpin() const { return _freeSpins.CurrentValue() > 0; }
  bool Initialized() const { return _activeSet != nullptr; }

  void Initialize(DateTicks now);
  void Initialize(const SpinWheelData& data, DateTicks now);
  // On false the sector is null; on true it is the one whose reward was just taken.
  bool FreeSpin(SpinWheelSector*& sector);
  bool PaidSpin(SpinWheelSector*& sector);
  void CalendarCheck(DateTicks previousCalendarCheck, DateTicks now);
  void Tick(DateTicks now) { CalendarCheck(_previousCalendarChangeCheck, now); }
  void Dispose();

 private:
  void ChangeActiveSet(ISpinWheelSetModel* newSet, DateTicks now);
  void LoadState(const SpinWheelData& data, DateTicks now);
  void LoadModifiers(const SpinWheelSetData& data);
  void UpdateFirstTimes();
  SpinWheelSector* Spin();

  // Owned by the model, and null when none is authored, in which case PaidSpin returns false.
  IPrice* _spinPrice = nullptr;
  std::unique_ptr<ISpinWheelCalendar> _spinWheelCalendar;
  const OrderedMap<std::unique_ptr<ISpinWheelSectorModifierModel>>* _modifierSheet = nullptr;
  GaugeInt _freeSpins{0, 0, 0};
  int _timesSpinnedCurrentSet = 0;
  std::unique_ptr<SpinWheelSet> _activeSet;
  int _firstTimesThreshold = 0;
  // Moves on at each check that gets past the wait, not only when the set changes.
  DateTicks _previousCalendarChangeCheck;
  int _totalSpins = 0;
  // The wheel's own draws, seeded by the day it starts on, so they leave the game's seeded sequence alone.
  PcgRandom _random;
};

}  // namespace bw

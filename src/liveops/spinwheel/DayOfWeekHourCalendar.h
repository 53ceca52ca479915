// The wheel's calendar: each weekday cut into periods by change times (UTC seconds of the day), one set model per
// period; which set is active, whether the period changed, and how long until the next change.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/OrderedMap.h"
#include "framework/time/DateRange.h"
#include "liveops/spinwheel/SpinWheelSetModel.h"

namespace bw {

class ISpinWheelCalendar {
 public:
  virtual ~ISpinWheelCalendar() = default;
  virtual ISpinWheelSetModel* GetActiveModel(DateTicks now) const = 0;
  virtual bool TryChange(DateTicks lastActiveSetChangeTime, DateTicks now, ISpinWheelSetModel*& newSet) const = 0;
  virtual float GetTimeToChange(DateTicks now) const = 0;
};

class ISpinWheelCalendarModel : public Describable {
 public:
  void Describe(Fields&) override {}
  virtual std::unique_ptr<ISpinWheelCalendar> Get() = 0;
  // What in the authored data breaks the calendar's requirements; empty when nothing does.
  virtual std::string Problem() const { return {}; }
};

using SpinWheelDays = std::array<std::vector<ISpinWheelSetModel*>, 7>;

class DayOfWeekHourCalendar : public ISpinWheelCalendar {
 public:
  DayOfWeekHourCalendar(SpinWheelDays days, std::vector<float> changeTimes)
      : _days(std::move(days)), _changeTimes(std::move(changeTimes)) {}
  const SpinWheelDays& Days() const { return _days; }
  const std::vector<float>& ChangeTimes() const { return _changeTimes; }
  ISpinWheelSetModel* GetActiveModel(DateTicks now) const override;
  bool TryChange(DateTicks lastActiveSetChangeTime, DateTicks now, ISpinWheelSetModel*& newSet) const override;
  float GetTimeToChange(DateTicks now) const override;

  int GetTimePeriod(DateTicks date) const;
  bool IsInSameTimePeriod(DateTicks a, DateTicks b) const;
  // The weekday and index of the next change time.
  std::pair<int, int> GetNextTimePeriodIndex(DateTicks date) const;

 private:
  SpinWheelDays _days;
  std::vector<float> _changeTimes;
};

class DefaultDayOfWeekHourCalendarModel : public ISpinWheelCalendarModel {
 public:
  static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
  void Describe(Fields& f) override {
    f("_days", _days);
    f("_changeTimes", _changeTimes);
  }
  std::unique_ptr<ISpinWheelCalendar> Get() override;
  std::string Problem() const override;

  // Keyed by weekday name, Sunday first.
  OrderedMap<std::vector<AssetRef<ScriptableSpinWheelSetModel>>> _days;
  std::vector<float> _changeTimes;
};

}  // namespace bw

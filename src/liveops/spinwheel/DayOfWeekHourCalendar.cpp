// Periods of the day by change time, compared by day number so every midnight is a change.
#include "liveops/spinwheel/DayOfWeekHourCalendar.h"

#include <fmt/format.h>

namespace bw {

// Maps a date to a period by its second of the day, then uses weekday and period to pick a set
// model from a table of seven lists. The model's Get builds that table from the authored data, and
// the const queries read only the table and the change times. Problem checks what the lookups rely
// on: change times that start at 0 and ascend, and at least one set per change time on each
// weekday.
BW_REGISTER_TYPE(ISpinWheelCalendarModel, DefaultDayOfWeekHourCalendarModel, "DefaultDayOfWeekHourCalendarModel");

int DayOfWeekHourCalendar::GetTimePeriod(DateTicks date) const {
  const float second = static_cast<float>(date.SecondOfDay());
  int period = 0;
  // The last change time not after the second wins: with 0, 21600 and 64800, second 21600 gives 1
  // and 70000 gives 2. With no change times the period is 0.
  for (size_t i = 0; i < _changeTimes.size(); ++i)
    if (_changeTimes[i] <= second) period = static_cast<int>(i);
  return period;
}

bool DayOfWeekHourCalendar::IsInSameTimePeriod(DateTicks a, DateTicks b) const {
  // The day number, not the weekday, is compared, so the same hour a week later counts as another
  // period.
  return GetTimePeriod(a) == GetTimePeriod(b) && a.TotalDays() == b.TotalDays();
}

std::pair<int, int> DayOfWeekHourCalendar::GetNextTimePeriodIndex(DateTicks date) const {
  const float second = static_cast<float>(date.SecondOfDay());
  for (size_t i = 0; i < _changeTimes.size(); ++i)
    if (_changeTimes[i] > second) return {date.DayOfWeek(), static_cast<int>(i)};
  // Nothing is left today, so the next change is the following day's first period; Saturday (6)
  // wraps to Sunday (0).
  return {(date.DayOfWeek() + 1) % 7, 0};
}

ISpinWheelSetModel* DayOfWeekHourCalendar::GetActiveModel(DateTicks now) const {
  const auto& day = _days.at(static_cast<size_t>(now.DayOfWeek()));
  // Throws if the weekday has fewer sets than the period needs, as with a weekday that Get left
  // empty.
  return day.at(static_cast<size_t>(GetTimePeriod(now)));
}

bool DayOfWeekHourCalendar::TryChange(DateTicks lastActiveSetChangeTime, DateTicks now,
                                      ISpinWheelSetModel*& newSet) const {
  newSet = nullptr;
  if (IsInSameTimePeriod(lastActiveSetChangeTime, now)) return false;
  newSet = GetActiveModel(now);
  return true;
}

float DayOfWeekHourCalendar::GetTimeToChange(DateTicks now) const {
  const int64_t second = now.SecondOfDay();
  const auto [day, index] = GetNextTimePeriodIndex(now);
  const float changeTime = _changeTimes.empty() ? 0.f : _changeTimes.at(static_cast<size_t>(index));
  // Single precision, as the authored change times are.
  int64_t target = static_cast<int64_t>(changeTime * static_cast<float>(DateTicks::kPerSecond));
  // With times 0 and 43200, second 82800 finds no later change: the target is 0 plus one day,
  // which leaves 3600 seconds.
  if (day != now.DayOfWeek()) target += DateTicks::kPerDay;
  return static_cast<float>((target - second * DateTicks::kPerSecond) / DateTicks::kPerSecond);
}

std::unique_ptr<ISpinWheelCalendar> DefaultDayOfWeekHourCalendarModel::Get() {
  SpinWheelDays days;
  for (size_t d = 0; d < kWeekdays.size(); ++d) {
    if (!_days.contains(kWeekdays[d])) continue;
    for (auto& set : _days.at(kWeekdays[d])) days[d].push_back(set.Get());
  }
  return std::make_unique<DayOfWeekHourCalendar>(std::move(days), _changeTimes);
}

std::string DefaultDayOfWeekHourCalendarModel::Problem() const {
  if (_changeTimes.empty() || _changeTimes.front() != 0) return "the change times must start at 0";
  for (size_t i = 1; i < _changeTimes.size(); ++i)
    if (_changeTimes[i] <= _changeTimes[i - 1]) return "the change times must ascend";
  for (const char* day : kWeekdays) {
    if (!_days.contains(day)) return fmt::format("{} has no sets", day);
    const auto& sets = _days.at(day);
    // Extra sets pass but are not reached, since a period index stays below the number of change
    // times.
    if (sets.size() < _changeTimes.size()) return fmt::format("{} has fewer sets than change times", day);
    for (auto& set : sets)
      if (!set.Get()) return fmt::format("{} names a set that is missing", day);
  }
  return {};
}

}  // namespace bw

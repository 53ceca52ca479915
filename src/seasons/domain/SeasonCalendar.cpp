// The weekday count of unlocked tiers and the countdown to the next midnight.
#include "seasons/domain/SeasonCalendar.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "seasons/domain/SeasonPass.h"

namespace bw {

// Counts how many tiers a season has opened from its begin date, the time now and a table of tiers
// per weekday, and tells the seconds left to the next midnight. The model turns its table keyed by
// weekday names into an array handed to the calendar. The calendar recounts from the dates at each
// update rather than adding to the stored count.
BW_REGISTER_TYPE(ISeasonCalendarModel, WeekDaySeasonCalendarModel, "WeekDaySeasonCalendarModel");

int WeekDaySeasonCalendar::GetUnlockedTiers(DateTicks beginDate, DateTicks now, int maxTiers,
                                            const SeasonPass& seasonPass) const {
  // A pass holder has every tier at once, whatever the date.
  if (seasonPass.Obtained()) return maxTiers;
  // Elapsed whole days rounded up: the weekday after the begin's counts from the first tick after the begin.
  const int64_t days = (now.ticks - beginDate.ticks + DateTicks::kPerDay - 1) / DateTicks::kPerDay;
  if (days <= 0) return 1;
  const auto& perDay = *_tiersUnlockedPerDayOfWeek;
  int64_t week = 0;
  for (int value : perDay) week += value;
  // Whole weeks add every weekday once; the days left are walked from the weekday after the begin's.
  int64_t result = 1 + (days / 7) * week;
  // With one tier on each weekday, 9.5 elapsed days round up to 10: 1 at the begin, 7 for the
  // whole week and 3 walked here, 11 in all.
  int weekday = beginDate.DayOfWeek();
  for (int64_t i = 0; i < days % 7; ++i) {
    weekday = (weekday + 1) % 7;
    result += perDay.at(static_cast<size_t>(weekday));
  }
  (void)maxTiers;
  return static_cast<int>(std::min<int64_t>(result, std::numeric_limits<int>::max()));
}

int WeekDaySeasonCalendar::UpdateUnlockedTiers(DateTicks beginDate, DateTicks now, int maxTiers,
                                               const SeasonPass& seasonPass) {
  const int recount = GetUnlockedTiers(beginDate, now, maxTiers, seasonPass);
  if (recount < _unlockedTiers) throw std::logic_error(kCalendarWentBack);
  if (recount == _unlockedTiers) return recount;
  _unlockedTiers = std::clamp(recount, 0, std::max(0, maxTiers));
  OnUnlockNewTiers.Raise(recount - _unlockedTiers);
  return _unlockedTiers;
}

float WeekDaySeasonCalendar::GetTimeToNextUnlock(DateTicks now) const {
  // The second remainder keeps the time of day from going negative for ticks below zero. At
  // 23:59:30 the result is 30; at midnight exactly it is a whole day, not 0.
  const int64_t ofDay = ((now.ticks % DateTicks::kPerDay) + DateTicks::kPerDay) % DateTicks::kPerDay;
  return static_cast<float>((DateTicks::kPerDay - ofDay) / DateTicks::kPerSecond);
}

std::unique_ptr<ISeasonCalendar> WeekDaySeasonCalendarModel::Create() const {
  auto days = std::make_shared<TiersPerWeekday>();
  for (size_t d = 0; d < kWeekdays.size(); ++d) {
    const int* value = _tiersUnlockedPerDayOfWeek.Find(kWeekdays[d]);
    (*days)[d] = value ? *value : 0;
  }
  return std::make_unique<WeekDaySeasonCalendar>(std::move(days));
}

std::string WeekDaySeasonCalendarModel::Problem() const {
  for (const char* day : kWeekdays)
    if (!_tiersUnlockedPerDayOfWeek.Find(day)) return std::string("the tier calendar has no ") + day;
  for (const auto& [key, value] : _tiersUnlockedPerDayOfWeek) {
    if (std::find(kWeekdays.begin(), kWeekdays.end(), key) == kWeekdays.end())
      return "the tier calendar names no weekday " + key;
    // A negative share would make the count fall as days pass, which UpdateUnlockedTiers takes for
    // a clock set back.
    if (value < 0) return "the tier calendar takes tiers away on " + key;
  }
  return {};
}

}  // namespace bw

// Days from civil dates and back (the proleptic Gregorian rules), and the windows' logged misuse.
#include "framework/time/DateRange.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"

namespace bw {

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// Whole days since 0001-01-01, moved to the 1970 base that chrono counts from; the time of day
// falls away in the division. Day 0 becomes -719162, which is 0001-01-01, and day 719162 becomes
// 1970-01-01.
std::chrono::year_month_day Civil(int64_t ticks) {
  const std::chrono::sys_days days{std::chrono::days{ticks / DateTicks::kPerDay - kUnixEpochDays}};
  return std::chrono::year_month_day{days};
}
}  // namespace

DateTicks DateTicks::FromFields(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // date.ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 throws. Chrono
  // itself accepts year 0 and negative years, so the year bounds are tested separately.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::invalid_argument(fmt::format("{}-{}-{} {}:{}:{} is no date", year, month, day, hour, minute, second));
  const int64_t days = sys_days{date}.time_since_epoch().count() + kUnixEpochDays;
  return {days * kPerDay + (hour * 3600LL + minute * 60LL + second) * kPerSecond};
}

DateTicks DateTicks::FromUnixMilliseconds(int64_t milliseconds) {
  // One millisecond is 10,000 ticks, so 1500 lands 15,000,000 ticks after the start of 1970;
  // negative values give earlier moments.
  return {kUnixEpochDays * kPerDay + milliseconds * 10'000};
}

int DateTicks::Year() const { return static_cast<int>(Civil(ticks).year()); }

// 0001-01-01 was a Monday.
int DateTicks::DayOfWeek() const { return static_cast<int>((TotalDays() + 1) % 7); }

std::string DateTicks::ToString() const {
  const auto date = Civil(ticks);
  const int s = SecondOfDay();
  // Splits the second of the day: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5,
  // printed as 01:02:05.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), s / 3600, s / 60 % 60,
                     s % 60);
}

DateRange::DateRange(DateTicks begin, DateTicks end) : _beginDate(begin), _endDate(end) {
  // An empty or reversed range is only logged; the object keeps both dates as given.
  if (begin >= end) Log::Error("DateRange", "Begin Date is Equal / Greater than end date");
}

DateRange DateRange::AddDateTime(DateTicks offset) const {
  // The offset serves as a length in ticks; moving both ends by it keeps the range's duration.
  return {DateTicks{_beginDate.ticks + offset.ticks}, DateTicks{_endDate.ticks + offset.ticks}};
}

bool AnnualDateTime::operator==(const AnnualDateTime& b) const {
  return _month == b._month && _day == b._day && _hour == b._hour && _minute == b._minute && _second == b._second;
}

bool AnnualDateTime::operator>(const AnnualDateTime& b) const {
  // The first field that differs decides, from month down to second: March 1 00:00:00 is greater
  // than February 28 23:59:59.
  if (_month != b._month) return _month > b._month;
  if (_day != b._day) return _day > b._day;
  if (_hour != b._hour) return _hour > b._hour;
  if (_minute != b._minute) return _minute > b._minute;
  return _second > b._second;
}

bool AnnualDateTime::ValidDay(int m, int d) {
  static constexpr int kCommonYear[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!ValidMonth(m)) return false;
  // No year is known here, so February 29 is accepted; the table's 28 is never reached.
  if (m == 2) return d >= 1 && d <= 29;
  return d >= 1 && d <= kCommonYear[m - 1];
}

DateRange AnnualDateRange::GetCurrentYearRange(int year) const {
  // When _sameYear is false the end falls in the following year: December 20 to January 5 asked
  // for 2024 ends in January 2025.
  return {_beginDate.GetYearDateTime(year), _endDate.GetYearDateTime(_sameYear ? year : year + 1)};
}

}  // namespace bw

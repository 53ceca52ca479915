// Calendar date-times as 100 ns ticks since 0001-01-01 (proleptic Gregorian, UTC), the absolute window
// `DateRange`, the yearly instant `AnnualDateTime` and window `AnnualDateRange`, and their authored forms.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

namespace bw {

// A date-time as its tick count; plain arithmetic on ticks is how every window compares and subtracts.
struct DateTicks {
  static constexpr int64_t kPerSecond = 10'000'000;
  static constexpr int64_t kPerDay = kPerSecond * 86'400;
  int64_t ticks = 0;

  // Throws std::invalid_argument for fields that form no real date (30 February, month 13, 29 February 2027).
  static DateTicks FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTicks FromUnixMilliseconds(int64_t milliseconds);
  int Year() const;
  // Sunday 0 .. Saturday 6.
  int DayOfWeek() const;
  int64_t TotalDays() const { return ticks / kPerDay; }
  // The whole seconds since midnight; fractions are dropped.
  int SecondOfDay() const { return static_cast<int>((ticks % kPerDay) / kPerSecond); }
  std::string ToString() const;

  auto operator<=>(const DateTicks&) const = default;
};

class DateRange {
 public:
  DateRange() = default;
  // A begin not before the end is logged and stored all the same.
  DateRange(DateTicks begin, DateTicks end);
  DateTicks BeginDate() const { return _beginDate; }
  DateTicks EndDate() const { return _endDate; }
  bool InsideRange(DateTicks d) const { return _beginDate <= d && d < _endDate; }
  bool AfterBeginDate(DateTicks d) const { return d >= _beginDate; }
  bool BeforeBeginDate(DateTicks d) const { return d < _beginDate; }
  bool BeforeEndDate(DateTicks d) const { return d < _endDate; }
  bool AfterEndDate(DateTicks d) const { return d >= _endDate; }
  DateRange AddDateTime(DateTicks offset) const;
  DateTicks TimeToEnd(DateTicks d) const { return {_endDate.ticks - d.ticks}; }
  DateTicks TimeFromBeginning(DateTicks d) const { return {d.ticks - _beginDate.ticks}; }

 private:
  DateTicks _beginDate, _endDate;
};

class AnnualDateTime {
 public:
  AnnualDateTime() = default;
  AnnualDateTime(int month, int day, int hour, int minute, int second)
      : _month(month), _day(day), _hour(hour), _minute(minute), _second(second) {}
  int Month() const { return _month; }
  int Day() const { return _day; }
  int Hour() const { return _hour; }
  int Minute() const { return _minute; }
  int Second() const { return _second; }
  DateTicks GetYearDateTime(int year) const {
    return DateTicks::FromFields(year, _month, _day, _hour, _minute, _second);
  }

  bool operator==(const AnnualDateTime& b) const;
  bool operator>(const AnnualDateTime& b) const;
  bool operator<(const AnnualDateTime& b) const { return !(*this > b) && !(*this == b); }
  bool operator>=(const AnnualDateTime& b) const { return *this > b || *this == b; }
  bool operator<=(const AnnualDateTime& b) const { return *this < b || *this == b; }

  static bool ValidMonth(int m) { return m >= 1 && m <= 12; }
  // 29 February is accepted; the other months by a common year's length.
  static bool ValidDay(int m, int d);
  static bool ValidHour(int h) { return h >= 0 && h <= 23; }
  static bool ValidMinute(int m) { return m >= 0 && m <= 59; }
  static bool ValidSecond(int s) { return s >= 0 && s <= 59; }
  static bool IsValid(int month, int day, int hour, int minute, int second) {
    return ValidMonth(month) && ValidDay(month, day) && ValidHour(hour) && ValidMinute(minute) && ValidSecond(second);
  }

 private:
  int _month = 1, _day = 1, _hour = 0, _minute = 0, _second = 0;
};

class AnnualDateRange {
 public:
  AnnualDateRange() = default;
  AnnualDateRange(AnnualDateTime begin, AnnualDateTime end)
      : _beginDate(begin), _endDate(end), _sameYear(begin < end) {}
  const AnnualDateTime& BeginDate() const { return _beginDate; }
  const AnnualDateTime& EndDate() const { return _endDate; }
  // False for a window that crosses the new year, or one of exactly a year.
  bool SameYear() const { return _sameYear; }
  bool AfterBeginDate(DateTicks d) const { return d >= _beginDate.GetYearDateTime(d.Year()); }
  bool BeforeBeginDate(DateTicks d) const { return d < _beginDate.GetYearDateTime(d.Year()); }
  bool BeforeEndDate(DateTicks d) const { return d < _endDate.GetYearDateTime(d.Year()); }
  bool AfterEndDate(DateTicks d) const { return d >= _endDate.GetYearDateTime(d.Year()); }
  bool InsideRange(DateTicks d) const { return AfterBeginDate(d) && BeforeEndDate(d); }
  DateRange GetCurrentYearRange(int year) const;
  // Negative once this year's begin has passed.
  int64_t TicksToBeginDate(DateTicks d) const { return _beginDate.GetYearDateTime(d.Year()).ticks - d.ticks; }

 private:
  AnnualDateTime _beginDate, _endDate;
  bool _sameYear = false;
};

// The authored forms, read from content and turned into the values above by Get.
struct AnnualDateTimeModel : Describable {
  AnnualDateTimeModel() = default;
  AnnualDateTimeModel(int month, int day, int hour, int minute, int second)
      : _month(month), _day(day), _hour(hour), _minute(minute), _second(second) {}
  void Describe(Fields& f) override {
    f("_month", _month);
    f("_day", _day);
    f("_hour", _hour);
    f("_minute", _minute);
    f("_second", _second);
  }
  int Month() const { return _month; }
  int Day() const { return _day; }
  int Hour() const { return _hour; }
  int Minute() const { return _minute; }
  int Second() const { return _second; }
  AnnualDateTime Get() const { return {_month, _day, _hour, _minute, _second}; }
  int _month = 1, _day = 1, _hour = 0, _minute = 0, _second = 0;
};

struct AnnualDateRangeModel : Describable {
  void Describe(Fields& f) override {
    f("_beginDate", _beginDate);
    f("_endDate", _endDate);
  }
  AnnualDateRange Get() const { return {_beginDate.Get(), _endDate.Get()}; }
  AnnualDateTimeModel _beginDate, _endDate;
};

struct DateTimeModel : Describable {
  void Describe(Fields& f) override {
    f("_year", _year);
    f("_month", _month);
    f("_day", _day);
    f("_hour", _hour);
    f("_minute", _minute);
    f("_second", _second);
  }
  DateTicks Get() const { return DateTicks::FromFields(_year, _month, _day, _hour, _minute, _second); }
  int _year = 1, _month = 1, _day = 1, _hour = 0, _minute = 0, _second = 0;
};

struct DateRangeModel : Describable {
  void Describe(Fields& f) override {
    f("_beginDate", _beginDate);
    f("_endDate", _endDate);
  }
  DateRange Get() const { return {_beginDate.Get(), _endDate.Get()}; }
  DateTimeModel _beginDate, _endDate;
};

}  // namespace bw

// Calendar ticks, absolute and yearly windows, and the frozen clock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ExpectErrors.h"
#include "framework/time/DateRange.h"
#include "framework/time/TimeProvider.h"

using namespace bw;

namespace {
// Checks the calendar types by value: ticks built from fields, windows that hold their begin but
// not their end, windows that recur by month and day, and the two clocks. Two helpers keep the
// cases short, and the one for full dates goes through FromFields, so a day that does not exist
// throws there. The tests share no state and can run in any order.
DateTicks D(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTicks::FromFields(y, mo, d, h, mi, s);
}
AnnualDateTime A(int mo, int d, int h = 0, int mi = 0, int s = 0) { return {mo, d, h, mi, s}; }
}  // namespace

TEST(DateRangeTest, TicksCountFromYearOneAndKnowTheirWeekdayAndSecond) {
  EXPECT_EQ(D(1, 1, 1).ticks, 0);
  EXPECT_EQ(D(1970, 1, 1).ticks, DateTicks::FromUnixMilliseconds(0).ticks);
  EXPECT_EQ(D(2026, 3, 1).DayOfWeek(), 0);  // a Sunday
  EXPECT_EQ(D(2026, 3, 7, 23, 59, 59).DayOfWeek(), 6);
  // 13 hours and 5 seconds make 46805; the date itself must add nothing to the count.
  EXPECT_EQ(D(2028, 2, 29, 13, 0, 5).SecondOfDay(), 13 * 3600 + 5);
  EXPECT_EQ(D(2028, 2, 29).Year(), 2028);
  EXPECT_EQ(D(2026, 12, 31, 23, 59, 59).Year(), 2026);
  EXPECT_EQ(D(2026, 3, 2, 12, 0, 0).ToString(), "2026-03-02T12:00:00");
  // 2027 has no 29 February, while the same day in 2028 is accepted above.
  EXPECT_THROW(D(2027, 2, 29), std::invalid_argument);
  EXPECT_THROW(D(2026, 13, 1), std::invalid_argument);
  EXPECT_THROW(D(2026, 4, 31), std::invalid_argument);
}

TEST(DateRangeTest, AWindowHoldsItsBeginAndNotItsEnd) {
  DateRange range(D(2030, 3, 1), D(2030, 4, 1));
  EXPECT_TRUE(range.InsideRange(D(2030, 3, 1)));
  EXPECT_FALSE(range.InsideRange(D(2030, 4, 1)));
  EXPECT_TRUE(range.AfterEndDate(D(2030, 4, 1)));
  EXPECT_TRUE(range.BeforeBeginDate(D(2030, 2, 28, 23, 59, 59)));
  // From midnight on 31 March to the excluded end at midnight on 1 April is exactly one day.
  EXPECT_EQ(range.TimeToEnd(D(2030, 3, 31)).ticks, DateTicks::kPerDay);
  EXPECT_EQ(range.AddDateTime({DateTicks::kPerDay}).BeginDate(), D(2030, 3, 2));
  // Must stand before the backwards window, whose construction reports the error. The window is
  // still built and keeps its begin, but 15 March, which lies between its two dates, is not
  // inside.
  ExpectErrors expected(1, "Begin Date is Equal / Greater than end date");
  DateRange backwards(D(2030, 4, 1), D(2030, 3, 1));
  EXPECT_EQ(backwards.BeginDate(), D(2030, 4, 1));
  EXPECT_FALSE(backwards.InsideRange(D(2030, 3, 15)));
}

TEST(DateRangeTest, AnnualInstantsOrderByMonthDayHourMinuteSecond) {
  EXPECT_TRUE(A(12, 25, 10) > A(12, 25, 8, 30));
  EXPECT_TRUE(A(12, 25, 8, 30, 1) > A(12, 25, 8, 30, 0));
  EXPECT_TRUE(A(1, 31) < A(2, 1));
  EXPECT_FALSE(A(5, 5) > A(5, 5));
  EXPECT_TRUE(A(5, 5) <= A(5, 5));
  EXPECT_TRUE(A(5, 5) >= A(5, 5));
  EXPECT_FALSE(A(5, 5) < A(5, 5));
}

TEST(DateRangeTest, AnnualWindowsInOneYearAcrossTheNewYearAndOfAWholeYear) {
  const AnnualDateRange spring(A(3, 1), A(4, 1));
  EXPECT_TRUE(spring.SameYear());
  EXPECT_TRUE(spring.InsideRange(D(2031, 3, 15)));
  EXPECT_FALSE(spring.InsideRange(D(2031, 4, 1)));
  EXPECT_EQ(spring.GetCurrentYearRange(2030).BeginDate(), D(2030, 3, 1));
  EXPECT_EQ(spring.GetCurrentYearRange(2030).EndDate(), D(2030, 4, 1));
  // The sign tells the side: positive before the begin, zero on it, negative once it has passed.
  EXPECT_EQ(spring.TicksToBeginDate(D(2030, 3, 1)), 0);
  EXPECT_GT(spring.TicksToBeginDate(D(2030, 2, 1)), 0);
  EXPECT_LT(spring.TicksToBeginDate(D(2030, 3, 2)), 0);

  // An end earlier in the calendar than the begin falls in the following year, so asking for 2030
  // gives 1 December 2030 to 10 January 2031.
  const AnnualDateRange winter(A(12, 1), A(1, 10));
  EXPECT_FALSE(winter.SameYear());
  EXPECT_EQ(winter.GetCurrentYearRange(2030).EndDate(), D(2031, 1, 10));

  // Equal begin and end mean a full year, not an empty window.
  const AnnualDateRange year(A(6, 1), A(6, 1));
  EXPECT_FALSE(year.SameYear());
  const auto whole = year.GetCurrentYearRange(2030);
  EXPECT_EQ(whole.EndDate(), D(2031, 6, 1));
  EXPECT_EQ(whole.BeginDate(), D(2030, 6, 1));
}

TEST(DateRangeTest, AuthoredValuesAreCheckedByTheCommonYear) {
  struct Case {
    int month, day;
    bool valid;
  };
  // The day check is given no year, so 29 February has to pass here.
  for (const Case& c : {Case{2, 29, true}, Case{2, 30, false}, Case{4, 31, false}, Case{13, 1, false},
                        Case{12, 31, true}, Case{1, 0, false}})
    EXPECT_EQ(AnnualDateTime::ValidDay(c.month, c.day), c.valid) << c.month << "/" << c.day;
  EXPECT_FALSE(AnnualDateTime::IsValid(1, 1, 24, 0, 0));
  EXPECT_TRUE(AnnualDateTime::IsValid(1, 1, 23, 59, 59));
}

TEST(DateRangeTest, TheFrozenClockAndTheModelsBuildTheirDates) {
  DummyTimeProvider clock;
  clock._year = 2026;
  clock._month = 12;
  clock._day = 25;
  clock._hour = 9;
  EXPECT_EQ(clock.GetCurrentDate(), D(2026, 12, 25, 9));
  EXPECT_EQ(clock.GetCurrentDate(), clock.GetCurrentDate());
  AnnualDateRangeModel model;
  model._beginDate = {12, 1, 0, 0, 0};
  model._endDate = {1, 10, 0, 0, 0};
  EXPECT_FALSE(model.Get().SameYear());
  TimeHelperTimeProvider device;
  // This clock reads real time, so only a loose lower bound can be tested.
  EXPECT_GT(device.GetCurrentDate().Year(), 2000);
}

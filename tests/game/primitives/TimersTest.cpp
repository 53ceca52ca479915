// Timers: ends strictly after their time, first-run durations, restored cycles, days and fixed dates.
#include "PrimitivesFixture.h"
#include "primitives/timers/Timer.h"

using namespace bw;

namespace {
// Drives timers on the manual clock: a test starts a timer, Run steps frames for some seconds, and
// `ends` counts the OnTimeEnd events. Ends are noticed in frames, so tests look shortly before and
// shortly after a due time, not exactly at it. Away moves the clocks in a single jump, which
// stands for time spent outside the game.
struct TimersTest : PrimitivesFixture {
  int ends = 0;
  void Count(Timer& timer) {
    timer.OnTimeEnd.Subscribe([this] { ++ends; });
  }
};
}  // namespace

TEST_F(TimersTest, CountdownFirstDurationThenRegularAndNoEndBeforeItsTime) {
  CountdownTimer timer;
  timer._countdownDuration = 60;
  timer._distinctFirstTimeDuration = true;
  timer._firstTimeCountdownDuration = 10;
  Count(timer);
  ASSERT_TRUE(timer.Start());
  EXPECT_TRUE(timer.IsRunning());
  // The first run lasts 10 seconds, so it is still quiet at 9.8 and over at 10.2. The second Start
  // uses the regular 60.
  Run(9.8);
  EXPECT_EQ(ends, 0);
  Run(0.4);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer.IsRunning());
  ASSERT_TRUE(timer.Start());
  Run(59.8);
  EXPECT_EQ(ends, 1);
  Run(0.4);
  EXPECT_EQ(ends, 2);
}

TEST_F(TimersTest, RestoredCountdownResumesItsCycle) {
  Away(1000);
  CountdownTimer timer;
  timer._countdownDuration = 60;
  timer._distinctFirstTimeDuration = true;
  timer._firstTimeCountdownDuration = 10;
  const float now = static_cast<float>(TimerClock::RealNow());
  // Two whole cycles of 60 fit into the 150 seconds since the start, and 30 seconds of the third
  // have gone, which leaves 30. The first-run duration of 10 plays no part in a restore.
  ASSERT_TRUE(timer.Start(now - 150));
  EXPECT_NEAR(timer.EndTime(), now + 30, 0.01);
  timer.Start();  // a restore counts as the first run
  EXPECT_NEAR(timer.EndTime(), now + 60, 0.01);
  CountdownTimer once;
  once._countdownDuration = 60;
  once._onceTimer = true;
  // A once timer does not roll over into another cycle: its 60 seconds ran out 90 seconds ago, so
  // Start refuses and the timer stays idle.
  EXPECT_FALSE(once.Start(now - 150));
  EXPECT_FALSE(once.IsRunning());
}

TEST_F(TimersTest, HandlerMayRestartAndStopIsQuiet) {
  CountdownTimer timer;
  timer._countdownDuration = 1;
  timer.OnTimeEnd.Subscribe([&] {
    // The timer is already idle when its handlers run, which is what lets a handler start it
    // again. The third end does not restart it, so five seconds give three ends.
    EXPECT_FALSE(timer.IsRunning());
    if (++ends < 3) timer.Start();
  });
  timer.Start();
  Run(5);
  EXPECT_EQ(ends, 3);
  timer.Start();
  timer.Stop();
  timer.Stop();
  Run(2);
  EXPECT_EQ(ends, 3);
}

TEST_F(TimersTest, GameClockCountdownSurvivesASuspension) {
  // Real time jumps far past the game clock; the start must measure on the timer's own clock.
  Away(5000);
  CountdownTimer timer;
  timer._useRealTime = false;
  timer._countdownDuration = 2;
  Count(timer);
  ASSERT_TRUE(timer.Start());
  Run(1.5);
  EXPECT_EQ(ends, 0);
  Run(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, ChecksPauseWithTheRoutines) {
  CountdownTimer timer;
  timer._countdownDuration = 1;
  Count(timer);
  timer.Start();
  // A pause holds back the check, not the clock: the one-second timer falls due during the pause
  // and ends soon after the routines resume, without a fresh second.
  routines.PauseAll();
  Run(3);
  EXPECT_EQ(ends, 0);
  routines.ResumeAll();
  Run(0.2);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, DailyAndFixedDate) {
  // The manual clock starts at 2026-03-02 12:00 UTC.
  DailyTimer midnight;
  ASSERT_TRUE(midnight.Start());
  EXPECT_NEAR(midnight.EndTime() - TimerClock::RealNow(), 12 * 3600, 0.01);
  DailyTimer noon(12 * 3600);  // set exactly at its second: tomorrow
  noon.Start();
  EXPECT_NEAR(noon.EndTime() - TimerClock::RealNow(), 24 * 3600, 0.01);
  FixedDateTimeTimer past(TimerClock::Timestamp() - 1);
  // A date already past is refused, so the caller learns of it from the result and not from an end
  // event.
  EXPECT_FALSE(past.Start());
  FixedDateTimeTimer soon(TimerClock::Timestamp() + 1);
  Count(soon);
  EXPECT_TRUE(soon.Start());
  Run(1.3);
  EXPECT_EQ(ends, 1);
}

TEST_F(TimersTest, HoldersRebuildEachKind) {
  CountdownTimer countdown;
  countdown._countdownDuration = 7;
  countdown._distinctFirstTimeDuration = true;
  countdown._firstTimeCountdownDuration = 3;
  auto rebuilt = TimerConfig(&countdown).Get();
  auto* typed = dynamic_cast<CountdownTimer*>(rebuilt.get());
  ASSERT_NE(typed, nullptr);
  // The rebuilt timer has not run yet, so its current duration is the first-run 3 and not the
  // regular 7.
  EXPECT_EQ(typed->CurrentCountdownDuration(), 3);
  EXPECT_EQ(typed->CountdownDuration(), 7);
  EXPECT_TRUE(typed->UseRealTime());
  DailyTimer daily(300);
  EXPECT_EQ(dynamic_cast<DailyTimer&>(*TimerConfig(&daily).Get()).DailyEndTime(), 300);
  FixedDateTimeTimer fixed(12345);
  EXPECT_EQ(dynamic_cast<FixedDateTimeTimer&>(*TimerConfig(&fixed).Get()).EndTimestamp(), 12345);
}

// When the wheel's next set is announced: the next change time of today that lies ahead, else tomorrow's first.
#include <gtest/gtest.h>

#include "liveops/notifications/NotificationsModule.h"

using namespace bw;

TEST(NotificationsScheduleTest, TheWheelsNextChangeIsTheFirstOneAheadOfNow) {
  const int64_t monday = 1772409600000;  // 2026-03-02T00:00:00Z
  const std::vector<float> times = {0, 43200};
  struct Case {
    int64_t at;
    std::optional<int> seconds;
  } cases[] = {
      {monday + 9 * 3600000, 3 * 3600},      // the morning: noon
      {monday + 12 * 3600000, 12 * 3600},    // exactly at noon: the next one, midnight
      {monday + 23 * 3600000 + 1500, 3598},  // after the last: tomorrow's first, 3598.5 cut to 3598
      {monday, 12 * 3600},                   // exactly at midnight: noon
  };
  for (const auto& c : cases) EXPECT_EQ(NotificationsController::SecondsToNextChange(times, c.at), c.seconds) << c.at;
  EXPECT_EQ(NotificationsController::SecondsToNextChange({}, monday), std::nullopt);
}

TEST(NotificationsScheduleTest, ASwitchSetToItsValueRaisesNothing) {
  NotificationsModule module;
  NotificationsController controller(module);
  std::vector<bool> heard;
  Owner listener;
  controller.OnSpinWheelNotificationsEnabledChange.Subscribe(listener, [&](bool on) { heard.push_back(on); });
  controller.SetSpinWheelNotificationsEnabled(true);
  controller.SetSpinWheelNotificationsEnabled(false);
  controller.SetSpinWheelNotificationsEnabled(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(controller.SpinWheelNotificationsEnabled());
}

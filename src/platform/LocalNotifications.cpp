// How the notification logs write a delay.
#include "platform/LocalNotifications.h"

#include <fmt/format.h>

namespace bw {

std::string FormatTimeSpan(int64_t seconds) {
  const char* sign = seconds < 0 ? "-" : "";
  const int64_t s = seconds < 0 ? -seconds : seconds;
  const int64_t days = s / 86400;
  const std::string clock = fmt::format("{:02}:{:02}:{:02}", s % 86400 / 3600, s % 3600 / 60, s % 60);
  return days > 0 ? fmt::format("{}{}.{}", sign, days, clock) : sign + clock;
}

}  // namespace bw

// The desktop clock.
#include "platform/desktop/DesktopClock.h"

#include <time.h>

#include <cstdint>

namespace bw {

static_assert(sizeof(time_t) >= 8, "the build must give this file a 64-bit time_t, to count past 2038");

double DesktopClock::RealSeconds() {
  // CLOCK_MONOTONIC stops while the machine sleeps; CLOCK_BOOTTIME does not, like the phone's elapsed real time.
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9 + _skipped;
}

int64_t DesktopClock::UtcMillis() {
  // Read here, not through the standard library's clock, whose compiled time_t is 32 bits on 32-bit ARM.
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 + static_cast<int64_t>(_skipped * 1000);
}

int DesktopClock::LocalOffsetSeconds() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace bw

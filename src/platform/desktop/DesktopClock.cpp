// The desktop clock.
#include "platform/desktop/DesktopClock.h"

#include <time.h>

#include <chrono>

namespace bw {

double DesktopClock::RealSeconds() {
  // CLOCK_MONOTONIC stops while the machine sleeps; CLOCK_BOOTTIME does not, like the phone's elapsed real time.
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9 + _skipped;
}

int64_t DesktopClock::UtcMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
         static_cast<int64_t>(_skipped * 1000);
}

int DesktopClock::LocalOffsetSeconds() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace bw

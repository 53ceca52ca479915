// The network clock read as a calendar date; without an engine, the device's UTC clock.
#include "framework/time/TimeProvider.h"

#include <chrono>

#include "framework/time/TimeHelper.h"

namespace bw {

BW_REGISTER_TYPE(ITimeProvider, TimeHelperTimeProvider, "TimeHelperTimeProvider");
BW_REGISTER_TYPE(ITimeProvider, DummyTimeProvider, "DummyTimeProvider");

DateTicks TimeHelperTimeProvider::GetCurrentDate() {
  using namespace std::chrono;
  const DateTime now =
      _engine ? _engine->Service<TimeHelper>().GetDateTime() : time_point_cast<milliseconds>(system_clock::now());
  return DateTicks::FromUnixMilliseconds(now.time_since_epoch().count());
}

}  // namespace bw

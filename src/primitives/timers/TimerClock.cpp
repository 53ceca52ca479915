// The bound engine and timestamp source of the timers.
#include "primitives/timers/TimerClock.h"

#include <stdexcept>

#include "engine/scene/Engine.h"
#include "framework/time/TimeHelper.h"

namespace bw {
namespace {
Engine* gEngine = nullptr;
}  // namespace

void TimerClock::Bind(Engine* engine) { gEngine = engine; }
bool TimerClock::Bound() { return gEngine != nullptr; }
Engine& TimerClock::GetEngine() {
  if (!gEngine) throw std::logic_error("timers used before the clock was bound");
  return *gEngine;
}
double TimerClock::RealNow() { return GetEngine().GetTime().realtimeSinceStartup; }
double TimerClock::GameNow() { return GetEngine().GetTime().time; }
// Without a time helper (tools, bare tests) the device clock stands in for network time.
double TimerClock::Timestamp() {
  if (auto* time = GetEngine().TryService<TimeHelper>()) return time->GetTimestamp();
  return DeviceUtcSeconds() + kUnixEpochIn1900;
}
double TimerClock::TimestampToRealTime(double timestamp) {
  if (auto* time = GetEngine().TryService<TimeHelper>()) return time->TimestampToRealTime(timestamp);
  return RealNow() + (timestamp - Timestamp());
}
double TimerClock::RealTimeToTimestamp(double realTime) {
  if (auto* time = GetEngine().TryService<TimeHelper>()) return time->RealTimeToTimestamp(static_cast<float>(realTime));
  return Timestamp() + (realTime - RealNow());
}
double TimerClock::DeviceUtcSeconds() { return static_cast<double>(GetEngine().GetClock().UtcMillis()) / 1000.0; }
int TimerClock::DeviceLocalOffsetSeconds() { return GetEngine().GetClock().LocalOffsetSeconds(); }

}  // namespace bw

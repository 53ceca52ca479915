// The bound engine and timestamp source of the timers.
#include "primitives/timers/TimerClock.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/scene/Engine.h"
#include "framework/time/TimeHelper.h"

namespace bw {
namespace {
// The bound engines, the one timers read last.
std::vector<Engine*>& Engines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

void TimerClock::Bind(Engine* engine) {
  if (!engine) return Engines().clear();
  Unbind(engine);
  Engines().push_back(engine);
}
void TimerClock::Unbind(const Engine* engine) { std::erase(Engines(), engine); }
bool TimerClock::Bound() { return !Engines().empty(); }
Engine& TimerClock::GetEngine() {
  if (Engines().empty()) throw std::logic_error("timers used before the clock was bound");
  return *Engines().back();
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

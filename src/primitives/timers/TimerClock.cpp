// The bound engine and timestamp source of the timers.
#include "primitives/timers/TimerClock.h"

#include <stdexcept>

#include "engine/scene/Engine.h"

namespace bw {
namespace {
Engine* gEngine = nullptr;
std::function<double()> gTimestamp;
}  // namespace

void TimerClock::Bind(Engine* engine, std::function<double()> timestamp) {
  gEngine = engine;
  gTimestamp = std::move(timestamp);
}
bool TimerClock::Bound() { return gEngine != nullptr; }
Engine& TimerClock::GetEngine() {
  if (!gEngine) throw std::logic_error("timers used before the clock was bound");
  return *gEngine;
}
double TimerClock::RealNow() { return GetEngine().GetTime().realtimeSinceStartup; }
double TimerClock::GameNow() { return GetEngine().GetTime().time; }
double TimerClock::Timestamp() { return gTimestamp ? gTimestamp() : DeviceUtcSeconds() + kUnixEpochIn1900; }
double TimerClock::DeviceUtcSeconds() { return static_cast<double>(GetEngine().GetClock().UtcMillis()) / 1000.0; }
int TimerClock::DeviceLocalOffsetSeconds() { return GetEngine().GetClock().LocalOffsetSeconds(); }

}  // namespace bw

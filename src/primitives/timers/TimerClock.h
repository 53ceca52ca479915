// The clocks that timers and dated blocks read: the engine's real and game time, and network timestamps
// (seconds since 1900-01-01 UTC). The application binds it; until the game's time helper plugs in its network
// time, timestamps come from the engine clock's UTC.
#pragma once
#include <functional>

namespace bw {

class Engine;

class TimerClock {
 public:
  static constexpr double kUnixEpochIn1900 = 2208988800.0;
  // Binds the engine (and optionally a timestamp source); Bind(nullptr) unbinds.
  static void Bind(Engine* engine, std::function<double()> timestamp = {});
  static Engine& GetEngine();
  static bool Bound();
  static double RealNow();  // real seconds since start-up
  static double GameNow();  // game seconds since start
  static double Timestamp();
  static double TimestampToRealTime(double timestamp) { return RealNow() + (timestamp - Timestamp()); }
  static double RealTimeToTimestamp(double realTime) { return Timestamp() + (realTime - RealNow()); }
  // Seconds since 1970 UTC of the device clock, and its local offset, for day-of-week checks.
  static double DeviceUtcSeconds();
  static int DeviceLocalOffsetSeconds();
};

}  // namespace bw

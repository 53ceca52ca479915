// The clocks that timers and dated blocks read: the engine's real and game time, and network timestamps
// (seconds since 1900-01-01 UTC) from the engine's time helper. Timers are authored values without an engine of
// their own, so the application binds the engine here. Games may live side by side in one process (the
// benchmarks keep one while others start and end): the latest bound is read, and one that ends gives the clock
// back to those still bound.
#pragma once

namespace bw {

class Engine;

class TimerClock {
 public:
  static constexpr double kUnixEpochIn1900 = 2208988800.0;
  // Bind(nullptr) unbinds every engine.
  static void Bind(Engine* engine);
  // This engine's binding ends; the one bound before it, if still bound, is read again.
  static void Unbind(const Engine* engine);
  static Engine& GetEngine();
  static bool Bound();
  static double RealNow();  // real seconds since start-up
  static double GameNow();  // game seconds since start
  static double Timestamp();
  static double TimestampToRealTime(double timestamp);
  static double RealTimeToTimestamp(double realTime);
  // Seconds since 1970 UTC of the device clock, and its local offset, for day-of-week checks.
  static double DeviceUtcSeconds();
  static int DeviceLocalOffsetSeconds();
};

}  // namespace bw

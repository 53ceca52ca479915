// TimeHelper: timestamps are seconds since 1900-01-01 UTC, fixed by the first network-time answer and then
// advanced by real time; until an answer, the device's UTC clock stands in. Converts between timestamps, dates
// and the engine's clocks.
#pragma once
#include <atomic>
#include <chrono>
#include <memory>

#include "engine/scene/Engine.h"
#include "platform/NetworkTime.h"

namespace bw {

// A UTC date and time to the millisecond.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

class TimeHelper : public EngineService, public Owner {
 public:
  // Seconds from 1900-01-01 to 1970-01-01.
  static constexpr double kUnixEpoch = 2208988800.0;
  static constexpr double kRetrySeconds = 60;

  TimeHelper(Engine& engine, NetworkTimeServer server);

  double GetTimestamp();
  static double GetTimestamp(DateTime date);
  static DateTime GetDateTime(double timestamp);
  DateTime GetDateTime();
  float TimestampToRealTime(double timestamp);
  double RealTimeToTimestamp(float time);
  double TimeToTimestamp(float time);
  int DaysFromToday(double timestamp);
  bool IsToday(double timestamp) { return DaysFromToday(timestamp) == 0; }
  int GetDayOfTheWeek() { return GetDayOfTheWeek(GetDateTime()); }
  static int GetDayOfTheWeek(DateTime date);
  static int GetDayOfTheWeek(double timestamp) { return GetDayOfTheWeek(GetDateTime(timestamp)); }
  // Sunday-first 0..6 to Monday-first; anything else gives 0.
  static int ConvertDayOfTheWeek(int sundayFirst);
  static int64_t GetElapsedTimeFromBoot() { return 0; }

  // Real seconds since the engine started, read now (not at the frame's start).
  double RealTimeSinceStartup() const;
  double LocalTimestamp() const;
  // The device's local time as a timestamp (for local calendar days).
  double LocalNowTimestamp() const;
  bool HasNetworkTime() const { return _startupTimestamp != 0; }
  const NetworkTimeServer& Server() const { return _server; }

 private:
  void AskInBackground();

  Engine& _engine;
  NetworkTimeServer _server;
  double _startupTimestamp = 0;
  double _startReal = 0;
  bool _askedOnce = false;
  double _lastAsk = 0;
  std::shared_ptr<std::atomic<bool>> _asking = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace bw

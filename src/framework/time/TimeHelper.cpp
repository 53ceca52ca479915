// Network time with a device-clock fallback, and the date conversions.
#include "framework/time/TimeHelper.h"

#include <cmath>

#include "framework/context/FrameworkContext.h"
#include "platform/Workers.h"

namespace bw {

// Anchors time to a network answer and then advances it by the engine's real clock. GetTimestamp
// drives this: the first call with a host and a connection asks on the calling thread, later ones
// hand the question to a worker at least kRetrySeconds apart, and the device's UTC clock serves
// until _startupTimestamp is set. The conversions between timestamps, real time and game time
// build on that value.
TimeHelper::TimeHelper(Engine& engine, NetworkTimeServer server)
    : _engine(engine),
      _server(std::move(server)),
      _startReal(engine.GetClock().RealSeconds() - engine.GetTime().realtimeSinceStartup) {}

double TimeHelper::RealTimeSinceStartup() const { return _engine.GetClock().RealSeconds() - _startReal; }

double TimeHelper::LocalTimestamp() const {
  return kUnixEpoch + static_cast<double>(_engine.GetClock().UtcMillis()) / 1000.0;
}

double TimeHelper::LocalNowTimestamp() const { return LocalTimestamp() + _engine.GetClock().LocalOffsetSeconds(); }

double TimeHelper::GetTimestamp() {
  // The stored value is the timestamp at engine start: an answer of 1000 taken at real second 5
  // stores 995, which reads 1003 at second 8.
  if (_startupTimestamp != 0) return _startupTimestamp + RealTimeSinceStartup();
  if (_server.host.empty()) return LocalTimestamp();
  auto* context = _engine.TryService<FrameworkContext>();
  if (context && !context->InternetReachable()) return LocalTimestamp();
  if (!_askedOnce) {
    // Only this first exchange may hold the caller; every later one runs off the main thread.
    _askedOnce = true;
    // Noted before the exchange, so a slow failure already counts towards the wait for the next
    // try.
    _lastAsk = RealTimeSinceStartup();
    if (auto answer = QueryNetworkTime(_server); answer && *answer > 0) {
      _startupTimestamp = *answer - RealTimeSinceStartup();
      return *answer;
    }
    return LocalTimestamp();
  }
  if (RealTimeSinceStartup() - _lastAsk >= kRetrySeconds) AskInBackground();
  return LocalTimestamp();
}

void TimeHelper::AskInBackground() {
  auto* workers = _engine.TryService<Workers>();
  // The worker test comes first, because exchange raises the flag and nothing would lower it again
  // if no job ran.
  if (!workers || _asking->exchange(true)) return;
  _lastAsk = RealTimeSinceStartup();
  // The job works on a copy of the server and returns the answer with its arrival time; the
  // members are written by the second function.
  workers->Run(
      *this,
      [server = _server] {
        auto answer = QueryNetworkTime(server);
        return std::make_pair(answer.value_or(0.0), std::chrono::steady_clock::now());
      },
      [this](std::pair<double, std::chrono::steady_clock::time_point> result) {
        _asking->store(false);
        if (result.first <= 0 || _startupTimestamp != 0) return;
        // Count the time the answer waited for this frame.
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - result.second).count();
        _startupTimestamp = result.first + waited - RealTimeSinceStartup();
      });
}

double TimeHelper::GetTimestamp(DateTime date) {
  return kUnixEpoch + static_cast<double>(date.time_since_epoch().count()) / 1000.0;
}

DateTime TimeHelper::GetDateTime(double timestamp) {
  return DateTime(std::chrono::milliseconds(static_cast<int64_t>(std::llround((timestamp - kUnixEpoch) * 1000.0))));
}

DateTime TimeHelper::GetDateTime() {
  const double now = GetTimestamp();
  if (now > 0) return GetDateTime(now);
  return GetDateTime(LocalTimestamp());
}

float TimeHelper::TimestampToRealTime(double timestamp) {
  // Subtracted as doubles before narrowing: a float near 4e9 moves in steps of 256 seconds.
  return static_cast<float>(RealTimeSinceStartup()) + static_cast<float>(timestamp - GetTimestamp());
}

double TimeHelper::RealTimeToTimestamp(float time) { return GetTimestamp() + time - RealTimeSinceStartup(); }

double TimeHelper::TimeToTimestamp(float time) { return GetTimestamp() + time - _engine.GetTime().time; }

int TimeHelper::DaysFromToday(double timestamp) {
  using namespace std::chrono;
  // Whole UTC days are compared, not 24-hour spans: 23:59 yesterday gives 1 at 00:01 today, and
  // tomorrow gives -1.
  const auto today = floor<days>(GetDateTime(LocalTimestamp()));
  const auto then = floor<days>(GetDateTime(timestamp));
  return static_cast<int>((today - then).count());
}

int TimeHelper::GetDayOfTheWeek(DateTime date) {
  const std::chrono::weekday day{std::chrono::floor<std::chrono::days>(date)};
  return ConvertDayOfTheWeek(static_cast<int>(day.c_encoding()));
}

int TimeHelper::ConvertDayOfTheWeek(int sundayFirst) {
  static constexpr int table[] = {6, 0, 1, 2, 3, 4, 5};
  return sundayFirst >= 0 && sundayFirst < 7 ? table[sundayFirst] : 0;
}

}  // namespace bw

// Engine log: one line per message, "[LEVEL][Origin] message", with a counter that test runs check.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace bw {

enum class LogLevel { Trace, Notice, Warn, Error, Event };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string& line)>;

  static void Write(LogLevel level, std::string_view origin, std::string_view message);
  static void Trace(std::string_view origin, std::string_view message) { Write(LogLevel::Trace, origin, message); }
  static void Notice(std::string_view origin, std::string_view message) { Write(LogLevel::Notice, origin, message); }
  static void Warn(std::string_view origin, std::string_view message) { Write(LogLevel::Warn, origin, message); }
  static void Error(std::string_view origin, std::string_view message) { Write(LogLevel::Error, origin, message); }
  static void Event(std::string_view origin, std::string_view message) { Write(LogLevel::Event, origin, message); }
  // An exception that escaped a callback: logged with where it came from, counted as an error.
  static void Exception(std::string_view origin, const std::exception& error);
  static void UnknownException(std::string_view origin);

  // Replaces the default sink (standard error); an empty sink restores it. Returns the previous one.
  static Sink SetSink(Sink sink);
  static int ErrorCount();
  static void ResetErrorCount(int to = 0);
};

// Runs fn and logs anything it throws, so one failing callback never stops the frame. The origin is a text, or a
// callable that makes the text only when something was thrown (hot paths build no strings).
template <class Origin, class F>
void Guarded(Origin&& origin, F&& fn) {
  auto name = [&]() -> std::string {
    if constexpr (std::is_invocable_v<Origin>) {
      return std::string(origin());
    } else {
      return std::string(std::string_view(origin));
    }
  };
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(name(), e);
  } catch (...) {
    Log::UnknownException(name());
  }
}

}  // namespace bw

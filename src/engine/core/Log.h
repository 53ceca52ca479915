// Engine log: one line per message, "[LEVEL][Origin] message", with a counter that test runs check.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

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
  static void ResetErrorCount();
};

// Runs fn and logs anything it throws, so one failing callback never stops the frame.
template <class F>
void Guarded(std::string_view origin, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(origin, e);
  } catch (...) {
    Log::UnknownException(origin);
  }
}

}  // namespace bw

// GameLog: the game's log lines "[LEVEL][Class] message" over the engine log, with the calling class named by
// the caller ("NoClass" when it has none) and {0}-style formats filled after the line is built.
#pragma once
#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace bw {

class GameLog {
 public:
  static std::string_view ClassName(std::string_view caller) { return caller.empty() ? "NoClass" : caller; }

  // One-message forms: braces in the message stay as they are.
  static void Trace(std::string_view caller, std::string_view message) { Log::Trace(ClassName(caller), message); }
  static void Notice(std::string_view caller, std::string_view message) { Log::Notice(ClassName(caller), message); }
  static void Warn(std::string_view caller, std::string_view message) { Log::Warn(ClassName(caller), message); }
  static void Error(std::string_view caller, std::string_view message) { Log::Error(ClassName(caller), message); }
  static void Event(std::string_view caller, std::string_view message) { Log::Event(ClassName(caller), message); }
  static void Exception(std::string_view caller, const std::exception& error) {
    Log::Exception(ClassName(caller), error);
  }

  // Formatted forms: the format's placeholders are filled from args.
  template <class... A>
  static void Tracef(std::string_view caller, fmt::format_string<A...> format, A&&... args) {
    Trace(caller, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Noticef(std::string_view caller, fmt::format_string<A...> format, A&&... args) {
    Notice(caller, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warnf(std::string_view caller, fmt::format_string<A...> format, A&&... args) {
    Warn(caller, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Errorf(std::string_view caller, fmt::format_string<A...> format, A&&... args) {
    Error(caller, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Eventf(std::string_view caller, fmt::format_string<A...> format, A&&... args) {
    Event(caller, fmt::format(format, std::forward<A>(args)...));
  }
};

}  // namespace bw

// Engine log implementation: formats lines, counts errors and forwards to the sink.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace bw {
namespace {
// Write is where each message becomes a line: the other logging calls here pass through it, and it
// hands the line to the installed sink or, with none set, to standard error. One mutex guards both
// the sink and the output, so lines from several threads don't mix. The error count is atomic and
// needs no lock.
std::mutex g_mutex;
Log::Sink g_sink;
std::atomic<int> g_errors{0};

// Trace lines (every analytics event among them) reach standard error only when BRASSWICK_LOG=trace.
bool TraceWanted() {
  // Read once, on the first trace line that finds no sink; later changes to the variable have no
  // effect.
  static const bool wanted = [] {
    const char* level = std::getenv("BRASSWICK_LOG");
    return level && std::string_view(level) == "trace";
  }();
  return wanted;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return "TRACE";
    case LogLevel::Notice:
      return "NOTICE";
    case LogLevel::Warn:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
    case LogLevel::Event:
      return "EVENT";
  }
  return "LOG";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view origin, std::string_view message) {
  if (level == LogLevel::Error) ++g_errors;
  std::string line = "[";
  line += LevelName(level);
  line += "][";
  line += origin;
  line += "] ";
  line += message;
  std::lock_guard lock(g_mutex);
  // The sink runs with the lock held and the mutex is not recursive, so a sink must not log or
  // call SetSink.
  if (g_sink) {
    g_sink(level, line);
  } else if (level != LogLevel::Trace || TraceWanted()) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void Log::Exception(std::string_view origin, const std::exception& error) {
  Write(LogLevel::Error, origin, std::string("exception: ") + error.what());
}

void Log::UnknownException(std::string_view origin) { Write(LogLevel::Error, origin, "unknown exception"); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  auto old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

int Log::ErrorCount() { return g_errors.load(); }
void Log::ResetErrorCount(int to) { g_errors = to; }

}  // namespace bw

// A test's statement that it means to log errors: the errors logged while the guard lives must be as many as it
// says, each holding its text when one is given, and they are taken off the count that every test is held to.
//   ExpectErrors expected(1, "Duplicate component");
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bw {

class ExpectErrors {
 public:
  explicit ExpectErrors(int count, std::string containing = {})
      : _count(count), _containing(std::move(containing)), _before(Log::ErrorCount()) {
    _previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) _lines.push_back(line);
      if (_previous) {
        _previous(level, line);
      } else {
        std::fprintf(stderr, "%s\n", line.c_str());
      }
    });
  }
  ExpectErrors(const ExpectErrors&) = delete;
  ExpectErrors& operator=(const ExpectErrors&) = delete;
  ~ExpectErrors() {
    Log::SetSink(std::move(_previous));
    EXPECT_EQ(Log::ErrorCount() - _before, _count) << "errors logged where the test expected " << _count;
    if (!_containing.empty()) {
      for (const auto& line : _lines) EXPECT_NE(line.find(_containing), std::string::npos) << line;
    }
    Log::ResetErrorCount(_before);
  }

 private:
  int _count;
  std::string _containing;
  int _before;
  std::vector<std::string> _lines;
  Log::Sink _previous;
};

}  // namespace bw

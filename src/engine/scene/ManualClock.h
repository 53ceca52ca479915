// A clock that moves only when told: tests and the playtest run on it.
#pragma once
#include "engine/scene/Engine.h"

namespace bw {

class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t utcMillis = 1772452800000, int offsetSeconds = 0)  // 2026-03-02T12:00:00Z
      : _utc(utcMillis), _offset(offsetSeconds) {}
  double RealSeconds() override { return _real; }
  int64_t UtcMillis() override { return _utc + static_cast<int64_t>(_real * 1000.0); }
  int LocalOffsetSeconds() override { return _offset; }
  void Advance(double seconds) { _real += seconds; }

 private:
  double _real = 0;
  int64_t _utc;
  int _offset;
};

}  // namespace bw

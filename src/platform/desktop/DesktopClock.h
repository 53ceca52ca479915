// The desktop's clock: boot time (which counts system sleep), UTC from the system clock, the local zone's offset.
#pragma once
#include "engine/scene/Engine.h"

namespace bw {

class DesktopClock final : public Clock {
 public:
  double RealSeconds() override;
  int64_t UtcMillis() override;
  int LocalOffsetSeconds() override;
  // Moves both clocks on, as if that much time had passed with the game asleep (the console's skip).
  void Skip(double seconds) { _skipped += seconds; }

 private:
  double _skipped = 0;
};

}  // namespace bw

// The desktop's clock: boot time (which counts system sleep), UTC from the system clock, the local zone's offset.
#pragma once
#include "engine/scene/Engine.h"

namespace bw {

class DesktopClock final : public Clock {
 public:
  double RealSeconds() override;
  int64_t UtcMillis() override;
  int LocalOffsetSeconds() override;
};

}  // namespace bw

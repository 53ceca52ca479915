// The framework's services on a manual clock over a fresh data folder, bound for timers.
#pragma once
#include <gtest/gtest.h>

#include "game/framework/FrameworkFixture.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

struct PrimitivesFixture : testing::Test, test::FrameworkWorld {
  PrimitivesFixture() {
    TimerClock::Bind(engine.get());
    engine->Tick(false);
  }
  ~PrimitivesFixture() override { TimerClock::Bind(nullptr); }
  // Runs frames for about this many seconds.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Jumps the clocks as a suspension does, then runs one frame.
  void Away(double seconds) {
    clock.Advance(seconds);
    engine->Tick(false);
  }
};

}  // namespace bw

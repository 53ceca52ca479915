// A headless engine on a manual clock with the routine scheduler, bound for timers.
#pragma once
#include <gtest/gtest.h>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

struct PrimitivesFixture : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Routines& routines = engine->AddService<Routines>(*engine);
  PrimitivesFixture() {
    TimerClock::Bind(engine.get());
    engine->Tick(false);
  }
  ~PrimitivesFixture() override { TimerClock::Bind(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60);
      engine->Tick(false);
    }
  }
  // Runs frames for about this many seconds.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Jumps the clocks as a suspension does, then runs one frame.
  void Away(double seconds) {
    clock.Advance(seconds);
    engine->Tick(false);
  }
};

}  // namespace bw

// A small engine on a manual clock, shared by the framework tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"

namespace bw::test {

struct EngineFixture : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Routines& routines = engine->AddService<Routines>(*engine);
  Scene& scene = engine->CreateScene("Test");

  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(step);
      engine->Tick(false);
    }
  }
  // Runs frames until the given real time has passed.
  void RunFor(double seconds, double step = 1.0 / 60) { Frames(static_cast<int>(seconds / step + 0.5), step); }
};

}  // namespace bw::test

// A test engine with a camera over the reference screen (100 window pixels to a world unit) and pointer input.
#pragma once
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Object.h"

namespace bw::test {

struct Box : Graphic {
  void Draw(DrawContext&) override {}
};

struct UiFixture : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Input& input = engine->Service<Input>();
  PointerEvents& events = engine->Service<PointerEvents>();
  Scene& scene = engine->CreateScene("Test");
  Object* cameraObject = nullptr;

  UiFixture() {
    cameraObject = scene.CreateObject("Camera");
    cameraObject->AddComponent<Camera>();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60);
      engine->Tick(false);
    }
  }
  // World units to window pixels for the default viewport.
  static glm::vec2 Screen(glm::vec2 world) { return {540 + world.x * 100, 960 - world.y * 100}; }
  // A rectangle of the given world size centred at a world point, with a hit-testable box graphic.
  Object* Rect(const std::string& name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr,
               bool graphic = true) {
    Object* o = parent ? parent->CreateChild(name, true) : scene.CreateObject(name, true);
    o->SetSizeDelta(size);
    o->SetPosition({centre.x, centre.y, 0});
    if (graphic) o->AddComponent<Box>();
    return o;
  }
  void Tap(glm::vec2 world) {
    input.PointerDown(0, Screen(world));
    input.PointerUp(0, Screen(world));
    Frames(3);
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    input.PointerDown(0, Screen(from));
    Frames();
    for (int i = 1; i <= steps; ++i) {
      input.PointerMove(0, Screen(from + (to - from) * (static_cast<float>(i) / steps)));
      Frames();
    }
    input.PointerUp(0, Screen(to));
    Frames(2);
  }
};

}  // namespace bw::test

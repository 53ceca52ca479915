// Floating income in the shipped diner, with every line busy and a boost's "x2" on each amount, at the narrowest, the
// reference and the widest phone, and with the world held at stops from its top to its foot: at every moment each
// amount is whole on the screen, no two rising amounts print over each other, none prints over a counter's stock
// pill or passes under one of the HUD's side buttons, and none rises under the HUD's top or bottom bar while the
// world stands still.
#include <gtest/gtest.h>

#include <functional>
#include <glm/common.hpp>
#include <map>
#include <set>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/production/world/WorldOnScreen.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/MergeableGeneratorIncomeEffectView.h"
#include "production/world/SideColumnPlacer.h"

using namespace bw;

namespace {

struct Float {
  std::string path;
  glm::vec2 lo, hi;  // reference pixels
};

glm::vec2 ToReference(const Camera& camera, const Rect& world, glm::vec2& hi) {
  const glm::vec2 a = camera.WorldToReference(world.min), b = camera.WorldToReference(world.max);
  hi = glm::max(a, b);
  return glm::min(a, b);
}

std::vector<Float> RisingFloats(Engine& engine) {
  std::vector<Float> floats;
  Camera* camera = Camera::Main(engine);
  if (!camera) return floats;
  engine.ActiveScene().Visit([&](Object& object) {
    auto* panel = object.GetComponent<MergeableGeneratorIncomeEffectPanel>();
    if (!panel || !object.ActiveInHierarchy() || !panel->Rising()) return;
    Float f{object.Path(), {}, {}};
    f.lo = ToReference(*camera, panel->TextWorldRect(), f.hi);
    floats.push_back(f);
  });
  return floats;
}

// Where the screen shows each of these objects' rectangles.
std::vector<Float> OnScreen(Engine& engine, const std::vector<Object*>& objects) {
  std::vector<Float> boxes;
  Camera* camera = Camera::Main(engine);
  if (!camera) return boxes;
  for (Object* object : objects) {
    Float b{object->Path(), {}, {}};
    b.lo = ToReference(*camera, object->WorldBounds(), b.hi);
    boxes.push_back(std::move(b));
  }
  return boxes;
}

// The counters' pills that say what waits on them.
std::vector<Float> StockPills(Engine& engine) { return OnScreen(engine, engine.FindAll("Stock/Pill")); }

// The HUD's side buttons.
std::vector<Float> SideButtons(Engine& engine) {
  std::vector<Object*> buttons;
  engine.ActiveScene().Visit([&](Object& object) {
    if (object.ActiveInHierarchy() && object.IsRect() && test::IsSideButton(object.Path())) buttons.push_back(&object);
  });
  return OnScreen(engine, buttons);
}

// A HUD bar with what hangs from it (the rate under the coins), as the screen shows it.
Float Bar(Engine& engine, const char* path) {
  Float bar{path, {}, {}};
  Object* object = engine.Find(path);
  Camera* camera = Camera::Main(engine);
  if (!object || !camera) return bar;
  Rect all = object->WorldBounds();
  std::function<void(const Object&)> add = [&](const Object& o) {
    for (const auto& child : o.Children()) {
      if (!child->ActiveInHierarchy() || !child->IsRect()) continue;
      all = SideColumnPlacer::Union(all, child->WorldBounds());
      add(*child);
    }
  };
  add(*object);
  bar.lo = ToReference(*camera, all, bar.hi);
  return bar;
}

bool Overlap(const Float& f, const Float& g) {
  return f.lo.x < g.hi.x && g.lo.x < f.hi.x && f.lo.y < g.hi.y && g.lo.y < f.hi.y;
}

class IncomeFloats : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(IncomeFloats, EveryAmountStaysWholeOnTheScreenAndClearOfTheOthersAndOfThePills) {
  PlaytestOptions options = test::ShippedOptions();
  options.screen = GetParam();
  std::ostringstream out, err;
  Log::ResetErrorCount();
  PlaytestRunner runner(options, out, err);
  for (const char* line :
       {"wait-for TermsOfUse/AcceptButton", "wait 0.5", "tap TermsOfUse/AcceptButton",
        "wait-for MealsBoard/Locked/UnlockButton", "tap MealsBoard/Locked/UnlockButton", "wait 1",
        "tap MealsBoard/Unlocked/BuyButton", "wait-for StaffBoard/Locked/UnlockButton",
        "tap StaffBoard/Locked/UnlockButton", "wait 1", "tap StaffBoard/Unlocked/BuyButton",
        "wait-for VehiclesBoard/Locked/UnlockButton", "tap VehiclesBoard/Locked/UnlockButton", "wait 1",
        "tap VehiclesBoard/Unlocked/BuyButton", "give Restaurant1SoftCurrency 5000", "wait 1"})
    ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  // A full kitchen and floor, so cooks stand up to the room's right edge and drops come close together.
  for (int i = 0; i < 4; ++i)
    for (const char* board : {"MealsBoard", "StaffBoard"}) {
      ASSERT_TRUE(runner.Line(std::string("tap ") + board + "/Unlocked/BuyButton")) << runner.Error();
      runner.Frames(20);
    }
  for (const char* line :
       {"tap Boost/BoostButton", "wait-for TemporaryBoostScreen/Window/Watch", "tap TemporaryBoostScreen/Window/Watch",
        "wait-for TestRewardedAdCard/Card/Window/Close", "wait 5", "tap TestRewardedAdCard/Card/Window/Close",
        "wait-for TemporaryBoostSuccess/Window/Tap", "wait 1", "tap TemporaryBoostSuccess/Window/Tap",
        "wait-for TemporaryBoostScreen/Window/Close", "wait 1", "tap TemporaryBoostScreen/Window/Close", "wait 1"})
    ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  int seen = 0;
  std::set<std::string> faults;
  Engine& engine = runner.App().GetEngine();
  // Where the world stood when each float began to rise: one that a scroll carries under a bar goes with the world.
  std::map<std::string, float> startedAt;
  const auto cameraY = [&] { return Camera::Main(engine)->GetObject().Position().y; };
  const auto watch = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      runner.Frames(1);
      const float at = cameraY();
      const auto floats = RisingFloats(engine);
      const auto pills = StockPills(engine);
      const Float bars[] = {Bar(engine, "Hud/TopBar"), Bar(engine, "Hud/Settings/SettingsButton"),
                            Bar(engine, "Hud/BottomBar")};
      const auto buttons = SideButtons(engine);
      std::map<std::string, float> rising;
      for (size_t i = 0; i < floats.size(); ++i) {
        const Float& f = floats[i];
        const auto started = startedAt.find(f.path);
        rising[f.path] = started == startedAt.end() ? at : started->second;
        if (f.hi.y < 0 || f.lo.y > kReferenceScreen.y) continue;  // scrolled out of view
        ++seen;
        if (f.lo.x < 0 || f.hi.x > kReferenceScreen.x) faults.insert(f.path + " is cut at a side");
        for (size_t j = i + 1; j < floats.size(); ++j)
          if (Overlap(f, floats[j])) faults.insert(f.path + " prints over " + floats[j].path);
        for (const Float& pill : pills)
          if (Overlap(f, pill)) faults.insert(f.path + " prints over " + pill.path);
        for (const Float& button : buttons)
          if (Overlap(f, button)) faults.insert(f.path + " passes under " + button.path);
        if (rising[f.path] == at)
          for (const Float& bar : bars)
            if (Overlap(f, bar)) faults.insert(f.path + " rises under " + bar.path);
      }
      startedAt = std::move(rising);
    }
  };
  for (const char* view : {"MealsBoard", "StaffBoard", "VehiclesBoard"}) {
    ASSERT_TRUE(runner.Line(std::string("wait-for ") + view + "/Unlocked/BuyButton")) << runner.Error();
    watch(60 * 20);
  }
  // The world held still at stops a little apart, so every line's carriers stand in turn just under the top bar
  // and just over the bottom one.
  Object* cameraObject = engine.Find("/Camera");
  auto* camera = cameraObject ? cameraObject->GetComponent<VerticalDraggableCamera>() : nullptr;
  ASSERT_NE(camera, nullptr);
  camera->MoveTo(camera->MaxPosition());
  const float top = cameraY();
  camera->MoveTo(camera->MinPosition());
  const float foot = cameraY();
  ASSERT_GT(top - foot, 5.f);
  for (float y = top; y >= foot; y -= 0.6f) {
    camera->MoveTo(y);
    watch(60 * 3);
  }
  EXPECT_GT(seen, 0);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

INSTANTIATE_TEST_SUITE_P(Shapes, IncomeFloats,
                         ::testing::Values(glm::ivec2{823, 1920}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace

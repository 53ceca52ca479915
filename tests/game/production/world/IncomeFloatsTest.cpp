// Floating income in the shipped diner, with every line busy and a boost's "x2" on each amount: at every moment
// each amount is whole on the screen and no two rising amounts print over each other.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <set>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "production/world/MergeableGeneratorIncomeEffectView.h"

using namespace bw;

namespace {

struct Float {
  std::string path;
  glm::vec2 lo, hi;  // reference pixels
};

std::vector<Float> RisingFloats(Engine& engine) {
  std::vector<Float> floats;
  Camera* camera = Camera::Main(engine);
  if (!camera) return floats;
  engine.ActiveScene().Visit([&](Object& object) {
    auto* panel = object.GetComponent<MergeableGeneratorIncomeEffectPanel>();
    if (!panel || !object.ActiveInHierarchy() || !panel->Rising()) return;
    const Rect world = panel->TextWorldRect();
    const glm::vec2 a = camera->WorldToReference(world.min), b = camera->WorldToReference(world.max);
    floats.push_back({object.Path(), glm::min(a, b), glm::max(a, b)});
  });
  return floats;
}

TEST(IncomeFloats, EveryAmountStaysWholeOnTheScreenAndClearOfTheOthers) {
  PlaytestOptions options = test::ShippedOptions();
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
  for (const char* view : {"MealsBoard", "StaffBoard"}) {
    ASSERT_TRUE(runner.Line(std::string("wait-for ") + view + "/Unlocked/BuyButton")) << runner.Error();
    for (int frame = 0; frame < 60 * 20; ++frame) {
      runner.Frames(1);
      const auto floats = RisingFloats(runner.App().GetEngine());
      for (size_t i = 0; i < floats.size(); ++i) {
        const Float& f = floats[i];
        if (f.hi.y < 0 || f.lo.y > kReferenceScreen.y) continue;  // scrolled out of view
        ++seen;
        if (f.lo.x < 0 || f.hi.x > kReferenceScreen.x) faults.insert(f.path + " is cut at a side");
        for (size_t j = i + 1; j < floats.size(); ++j) {
          const Float& g = floats[j];
          if (f.lo.x < g.hi.x && g.lo.x < f.hi.x && f.lo.y < g.hi.y && g.lo.y < f.hi.y)
            faults.insert(f.path + " prints over another");
        }
      }
    }
  }
  EXPECT_GT(seen, 0);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

}  // namespace

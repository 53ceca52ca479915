// The deliveries' and the meals' managers' corners once they are hired through the first-time flow, at the narrowest
// phone, today's common phone, the reference screen and the tablet: the ring that counts each one's skill down stands
// clear of his figure, the hat's brim included, the deliveries' also of the road's parking bays above his corner, as
// does the badge of what his skill boosts, and the meals' of the board beside his.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "game/production/world/WorldOnScreen.h"

using namespace bw;
using test::Box;

namespace {

const std::filesystem::path kTutorial =
    std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play" / "tutorial.play";

// The first-time flow's taps, through the deliveries manager's assignment; its checks are the flow's own test's.
std::vector<std::string> UntilTheLastManager() {
  std::ifstream file(kTutorial);
  std::vector<std::string> lines;
  bool assigned = false;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with("#") || line.starts_with("expect")) continue;
    lines.push_back(line);
    if (line == "tap R1Dusty/Assign") assigned = true;
    if (assigned && line == "tap ManagerAssignScreen/Window/Close") break;
  }
  return lines;
}

class ManagerCorners : public testing::TestWithParam<glm::ivec2> {};

TEST_P(ManagerCorners, TheSkillRingsStandClearOfTheManagersHatsTheRoadsBaysAndTheBoard) {
  PlaytestOptions options = test::ShippedOptions();
  options.app.seed = 1;
  // A Monday in the spring season, whose runner's lane pushes the bays down toward the corner.
  options.utcMillis = 1772442000000;
  options.screen = GetParam();
  std::ostringstream out, err;
  Log::ResetErrorCount();
  {
    PlaytestRunner runner(options, out, err);
    const std::vector<std::string> script = UntilTheLastManager();
    ASSERT_EQ(script.back(), "tap ManagerAssignScreen/Window/Close") << "the flow no longer assigns the manager";
    for (const std::string& line : script) ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
    for (const char* corner : {"VehiclesManager", "MealsManager"})
      ASSERT_TRUE(runner.Line(std::string("wait-for ") + corner + "/Panel/Manager/Timed/Skill")) << runner.Error();
    Engine& engine = runner.App().GetEngine();
    Camera* camera = Camera::Main(engine);
    ASSERT_TRUE(camera);
    // A part of a corner on the screen, after it is clear of its own manager's figure.
    const auto partOf = [&](const std::string& corner, const std::string& part, Box& box) {
      Object* o = engine.Find("World/Managers/" + corner + "/Panel/Manager/" + part);
      Object* face = engine.Find("World/Managers/" + corner + "/Panel/Figure/Figure/Face");
      Rect r, f;
      ASSERT_TRUE(o && face && test::DrawnBounds(*o, r) && test::DrawnBounds(*face, f)) << corner << " " << part;
      box = test::OnScreen(*camera, r);
      EXPECT_EQ(box.Overlap(test::OnScreen(*camera, f)), 0) << corner << "'s " << part << " stands on his figure";
    };
    // The deliveries' ring and the badge of what his skill boosts, which stand nearest the road.
    Box ring{}, badge{}, meals{};
    partOf("VehiclesManager", "Timed/Ring", ring);
    partOf("VehiclesManager", "Icons", badge);
    partOf("MealsManager", "Timed/Ring", meals);
    // The vehicles' bays, and the season's runner's in its lane at the road's foot, the nearest to the corner.
    int bays = 0;
    for (const char* path : {"World/Road/Waypoints/Docks", "World/Road/RunnerLane/Panel/Bay0/Mark",
                             "World/Road/RunnerLane/Panel/Bay1/Mark"}) {
      Object* bay = engine.Find(path);
      Rect b;
      if (!bay || !test::DrawnBounds(*bay, b)) continue;
      ++bays;
      const Box bayBox = test::OnScreen(*camera, b);
      EXPECT_EQ(ring.Overlap(bayBox), 0) << "the deliveries' skill ring reaches into " << path;
      EXPECT_EQ(badge.Overlap(bayBox), 0) << "the deliveries' skill badge reaches into " << path;
    }
    EXPECT_EQ(bays, 3) << "the road shows " << bays << " of its kinds of bay";
    Object* board = engine.Find("World/Boards/MealsBoard");
    Rect b;
    ASSERT_TRUE(board && test::DrawnBounds(*board, b));
    EXPECT_EQ(meals.Overlap(test::OnScreen(*camera, b)), 0) << "the meals' skill ring reaches onto the meals board";
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// 9:21, 9:19.5, 9:16 and 3:4.
INSTANTIATE_TEST_SUITE_P(Shapes, ManagerCorners,
                         testing::Values(glm::ivec2{1080, 2520}, glm::ivec2{1080, 2340}, glm::ivec2{1080, 1920},
                                         glm::ivec2{1440, 1920}),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace

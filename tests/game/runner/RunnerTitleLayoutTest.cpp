// The runner's title stands clear of the header above it on every phone shape: from the reference shape to the
// widest the screen is only 1920 reference pixels tall, and the header's counters and pause button must not peek
// out behind the title's top.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/framework/ShippedGame.h"

namespace bw::test {
namespace {

const std::filesystem::path kContent =
    std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play" / "runner" / "content";

using Box = std::array<int, 4>;  // x, y, width, height in reference pixels

TEST(RunnerTitleLayoutTest, TheTitleStandsBelowTheHeaderAtEveryShape) {
  for (const glm::ivec2 screen : {glm::ivec2{823, 1920}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    PlaytestOptions options = FreshGame::ShippedOptions();
    options.app.testContentDir = kContent;
    options.app.firstScene = "Runner";
    options.screen = screen;
    FreshGame game(FreshGame::Start::AtTerms, options);
    ASSERT_TRUE(game.runner->Line("wait-for RunnerTitleScreen/Panel/Buttons/Start")) << game.runner->Error();
    ASSERT_TRUE(game.runner->Line("wait 1")) << game.runner->Error();
    game.out.str("");
    ASSERT_TRUE(game.runner->Line("dump")) << game.runner->Error();
    const auto dump = nlohmann::json::parse(game.out.str());
    Box panel{}, counters{}, pause{};
    for (const auto& o : dump["objects"]) {
      const std::string path = o["path"];
      const auto rect = o["rect"].get<Box>();
      if (path.ends_with("RunnerTitleScreen/Panel")) panel = rect;
      if (path.ends_with("Header/Counters")) counters = rect;
      if (path.ends_with("Header/PauseButton")) pause = rect;
    }
    ASSERT_GT(panel[3], 0);
    ASSERT_GT(counters[3], 0);
    ASSERT_GT(pause[3], 0);
    EXPECT_GE(panel[1], counters[1] + counters[3]) << "the title's top reaches up onto the header's counters";
    EXPECT_GE(panel[1], pause[1] + pause[3]) << "the title's top reaches up onto the pause button";
    EXPECT_LE(panel[1] + panel[3], 1920) << "the title runs off the bottom of the screen";
  }
}

}  // namespace
}  // namespace bw::test

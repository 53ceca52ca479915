// What a start reads and draws before the restaurant takes a touch: the content folders once, and no picture of
// a part that is hidden until later.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "platform/TempFolder.h"

using namespace bw;

TEST(StartupLoadingTest, EveryContentFolderIsReadOnce) {
  // A mistake met while reading is reported each time the folders are read, so the count says how often.
  test::TempFolder extra;
  std::ofstream(extra.Path() / "Broken.yaml") << "assets: [unclosed\n";
  PlaytestOptions options = test::ShippedOptions();
  options.app.testContentDir = extra.Path();
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  {
    std::ostringstream out, err;
    PlaytestRunner runner(options, out, err);
    const auto& found = runner.App().GetEngine().Service<Assets>().ContentErrors();
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& e) { return e.find("Broken.yaml") != std::string::npos; }),
              1)
        << ::testing::PrintToString(found);
  }
  Log::SetSink(previous);
  Log::ResetErrorCount();
  EXPECT_FALSE(errors.empty());
}

TEST(StartupLoadingTest, TheRunnersLaneLoadsItsPicturesOnlyWhenItShows) {
  test::TempFolder data;
  std::ostringstream out, err;
  PlaytestRunner runner(test::ShippedOptions(data.Path()), out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  Engine& engine = runner.App().GetEngine();
  const auto lanes = engine.FindAll("RunnerLane/Panel", true);
  ASSERT_EQ(lanes.size(), 1u);
  Object& lane = *lanes.front();
  ASSERT_FALSE(lane.ActiveInHierarchy()) << "a new player's restaurant shows the runner's lane";
  std::vector<Image*> pictures;
  for (const char* path : {"Background", "Bay0/Mark", "Bay1/Mark"}) {
    Object* part = lane.Find(path);
    ASSERT_NE(part, nullptr) << path;
    pictures.push_back(part->GetComponent<Image>());
    ASSERT_NE(pictures.back(), nullptr) << path;
    EXPECT_EQ(pictures.back()->GetSprite(), nullptr) << path << " was drawn with the restaurant";
  }
  lane.SetActive(true);
  for (Image* picture : pictures) EXPECT_NE(picture->GetSprite(), nullptr) << "shown without its picture";
}

// What a start reads and draws before the restaurant takes a touch: the content folders once, and no picture of
// a part that is hidden until later; and what a change of restaurant keeps of the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// Through the loading view the restaurant left behind lets go of its pictures, but those the next one shows too
// (the HUD's chrome) stay the same pictures in memory instead of being read back.
TEST(StartupLoadingTest, PicturesTheNextRestaurantShowsTooStayAcrossAChange) {
  test::TempFolder data;
  PlaytestOptions options = test::ShippedOptions(data.Path());
  options.app.testContentDir = std::filesystem::path(BRASSWICK_CONTENT_DIR) / "../tests/play/travel/content";
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  Engine& engine = runner.App().GetEngine();
  auto hudPictures = [&engine] {
    std::vector<SpriteGraphic*> graphics;
    for (Object* hud : engine.FindAll("Hud", true))
      if (!hud->Parent()) hud->GetComponentsInChildren(graphics, true);
    std::erase_if(graphics, [](SpriteGraphic* graphic) { return !graphic->GetSprite(); });
    return graphics;
  };
  std::map<std::string, Handle<Sprite>> before;
  for (SpriteGraphic* graphic : hudPictures()) before.emplace(graphic->GetSprite()->Address(), graphic->GetSprite());
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(runner.Line("tap NextRestaurantButton") && runner.Line("wait 0.5") &&
              runner.Line("wait-for NextRestaurantButton") && runner.Line("expect RestaurantName Izakaya"))
      << runner.Error();
  int shared = 0;
  for (SpriteGraphic* graphic : hudPictures()) {
    auto kept = before.find(graphic->GetSprite()->Address());
    if (kept == before.end()) continue;
    ++shared;
    EXPECT_EQ(graphic->GetSprite(), kept->second.Get()) << kept->first << " was let go and read back";
  }
  EXPECT_GT(shared, 5);
}

// What a start reads and draws before the restaurant takes a touch: the content folders once, and no picture of
// a part that is hidden until later, no wait on the disk; and what a change of restaurant keeps of the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/scenes/ScenesManager.h"
#include "platform/ForwardingFiles.h"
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

namespace {
// The data folder's files, noting each whole write (flushed to the disk) that the game's own thread makes until
// told to stop.
struct WritersNoted final : test::ForwardingFiles {
  using ForwardingFiles::ForwardingFiles;
  const std::thread::id game = std::this_thread::get_id();
  std::mutex mutex;
  bool noting = true;
  std::vector<std::string> onGameThread;
  bool Write(const std::string& path, std::string_view data) override {
    {
      std::lock_guard lock(mutex);
      if (noting && std::this_thread::get_id() == game) onGameThread.push_back(path);
    }
    return ForwardingFiles::Write(path, data);
  }
  // A log's line is added unflushed: no wait on the disk.
  bool Append(const std::string& path, std::string_view data) override { return Inner().Append(path, data); }
};
}  // namespace

// Setting up the first restaurant saves records (the game's state, the free content, the season), and the worker
// lands them: the game's thread never waits on the disk before the restaurant is active, and each file is there.
TEST(StartupLoadingTest, TheFirstRestaurantIsSetUpWithoutWaitingOnTheDisk) {
  test::TempFolder data;
  PlaytestOptions options = test::ShippedOptions(data.Path());
  WritersNoted* files = nullptr;
  options.app.wrapFiles = [&files](std::unique_ptr<FileSystem> inner) {
    auto wrapped = std::make_unique<WritersNoted>(std::move(inner));
    files = wrapped.get();
    return wrapped;
  };
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  ASSERT_NE(files, nullptr);
  Engine& engine = runner.App().GetEngine();
  auto& scenes = engine.Service<ScenesManager>();
  scenes.OnStateChange().Subscribe(engine, [&] {
    std::lock_guard lock(files->mutex);
    if (scenes.IsActive()) files->noting = false;
  });
  for (int frame = 0; frame < 60 * 60 && !scenes.IsActive(); ++frame) runner.Frames(1);
  ASSERT_TRUE(scenes.IsActive());
  {
    std::lock_guard lock(files->mutex);
    EXPECT_TRUE(files->onGameThread.empty()) << ::testing::PrintToString(files->onGameThread);
  }
  engine.Service<SaveFiles>().WaitAll();
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "GameState_1.gd"));
}

// The buttons that open the boost and gift popups from the HUD and the boards click when pressed, like every
// other button; the gift comes as the gifts script leads, after the merge tutorial.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"

using namespace bw;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";

struct Game {
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;
  Game() {
    PlaytestOptions options = test::ShippedOptions();
    options.app.seed = 1;  // the playtest's own, which the gifts script's timing assumes
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
    runner.reset();
    Log::ResetErrorCount();
  }
  bool Line(const std::string& line) {
    const bool ok = runner->Line(line);
    EXPECT_TRUE(ok) << line << ": " << runner->Error();
    return ok;
  }
  // Plays a script's lines up to the first that starts with `stop`, which is left to the test.
  bool PlayUntil(const std::filesystem::path& script, const std::string& stop) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with(stop)) return true;
      if (!line.empty() && line[0] != '#' && !Line(line)) return false;
    }
    return false;
  }
  AudioSource* Click() {
    auto found = runner->App().GetEngine().FindAll("Presentation/Audio/Click");
    return found.size() == 1 ? found[0]->GetComponent<AudioSource>() : nullptr;
  }
  // Taps NAME and tells whether the click sounded.
  bool Clicks(const std::string& name) {
    AudioSource* click = Click();
    if (!click) return false;
    click->Stop();
    Line("tap " + name);
    return click->IsPlaying();
  }
};

TEST(GiftAndBoostButtonsTest, TheHudsBoostButtonAndBothGiftButtonsClick) {
  Game game;
  ASSERT_TRUE(game.PlayUntil(kPlay / "gifts.play", "tap MealsBoard/GiftSlot/MergeGift"));
  ASSERT_NE(game.Click(), nullptr);
  EXPECT_TRUE(game.Clicks("MealsBoard/GiftSlot/MergeGift"));
  game.Line("wait-for MergeGiftScreen/Window/Close");
  game.Line("wait 1");
  game.Line("tap MergeGiftScreen/Window/Close");
  game.Line("wait 1");
  EXPECT_TRUE(game.Clicks("Gifts/SidePanel/Gifts/MergeGiftButton"));
  game.Line("wait-for MergeGiftScreen/Window/Close");
  game.Line("wait 1");
  game.Line("tap MergeGiftScreen/Window/Close");
  game.Line("wait 1");
  EXPECT_TRUE(game.Clicks("Boost/BoostButton"));
}

}  // namespace

// A building's time button is purple while it plays a video and turns orange once the wait is short enough to
// skip for free, as the buildings script meets both: the workshop's first short build and the pantry's longer one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

using namespace bw;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";

struct Game {
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;
  std::ifstream script{kPlay / "buildings.play"};
  Game() {
    PlaytestOptions options;
    options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
    options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
    options.app.seed = 1;  // the playtest's own
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
    runner.reset();
    Log::ResetErrorCount();
  }
  // Plays the script on up to (without) the next line starting with `stop`.
  bool PlayUntil(const std::string& stop) {
    for (std::string line; std::getline(script, line);) {
      if (line.starts_with(stop)) return true;
      if (line.empty() || line[0] == '#') continue;
      if (!runner->Line(line)) {
        ADD_FAILURE() << line << ": " << runner->Error();
        return false;
      }
    }
    return false;
  }
  std::string Face(const std::string& building) {
    auto found = runner->App().GetEngine().FindAll("Yard/" + building + "/Upgrading/Reduce/Ad");
    Image* image = found.size() == 1 ? found[0]->GetComponent<Image>() : nullptr;
    return image && image->GetSprite() ? image->GetSprite()->Address() : "(none)";
  }
};

TEST(BuildingSkipButtonTest, TheTimeButtonIsPurpleForAVideoAndOrangeForAFreeSkip) {
  Game game;
  // The workshop's first build is short enough to skip at once.
  ASSERT_TRUE(game.PlayUntil("wait 20"));
  EXPECT_EQ(game.Face("Workshop"), "Button_Orange");
  // The pantry's wait needs a video first.
  ASSERT_TRUE(game.PlayUntil("tap Yard/Pantry/Upgrading/Reduce/Ad"));
  EXPECT_EQ(game.Face("Pantry"), "Button_Purple");
}

}  // namespace

// The time buttons of a building and of a board's slot keep one face, whether they play a video or the wait is
// short enough to skip for free: only the clapper, there while a video comes first, tells the two apart. Met as
// the buildings and slots scripts play.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "game/framework/ShippedGame.h"

using namespace bw;
using namespace bw::test;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";

struct Game : FreshGame {
  std::ifstream script;
  explicit Game(const char* name) : FreshGame(Start::AtTerms), script(kPlay / name) {}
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
  std::string Face(const std::string& button) {
    auto found = runner->App().GetEngine().FindAll(button);
    Image* image = found.size() == 1 ? found[0]->GetComponent<Image>() : nullptr;
    return image && image->GetSprite() ? image->GetSprite()->Address() : "(none)";
  }
  // The clapper as a picture of its own (a slot's) or drawn in the text (a building's).
  bool Clapper(const std::string& button) {
    auto& engine = runner->App().GetEngine();
    auto icon = engine.FindAll(button + "/Icon");
    if (icon.size() == 1) {
      auto* image = icon[0]->GetComponent<Image>();
      return image && image->Enabled();
    }
    auto text = engine.FindAll(button + "/Text");
    auto* label = text.size() == 1 ? text[0]->GetComponent<Text>() : nullptr;
    return label && label->ShownText().find("\xEF\xBF\xBC") != std::string::npos;  // an inline picture
  }
};

TEST(TimeSkipButtonsTest, ABuildingsButtonKeepsItsFaceAndShowsTheClapperOnlyForAVideo) {
  Game game("buildings.play");
  // The workshop's first build is short enough to skip at once.
  ASSERT_TRUE(game.PlayUntil("wait 20"));
  EXPECT_EQ(game.Face("Yard/Workshop/Upgrading/Reduce/Ad"), "Button_Purple");
  EXPECT_FALSE(game.Clapper("Yard/Workshop/Upgrading/Reduce/Ad"));
  // The pantry's wait needs a video first.
  ASSERT_TRUE(game.PlayUntil("tap Yard/Pantry/Upgrading/Reduce/Ad"));
  EXPECT_EQ(game.Face("Yard/Pantry/Upgrading/Reduce/Ad"), "Button_Purple");
  EXPECT_TRUE(game.Clapper("Yard/Pantry/Upgrading/Reduce/Ad"));
}

TEST(TimeSkipButtonsTest, ASlotsButtonLosesItsClapperAsItsWaitShortens) {
  Game game("restaurant-slots.play");
  // The slot bought after two minutes of play waits twenty seconds.
  ASSERT_TRUE(game.PlayUntil("expect-gone MealsBoard/Unlocked/MergeZone/Grid/Slot4/OnSale"));
  const std::string skip = "MealsBoard/Unlocked/MergeZone/Grid/Slot4/Unlocking/Skip";
  EXPECT_EQ(game.Face(skip), "Button_Purple");
  EXPECT_TRUE(game.Clapper(skip));
  ASSERT_TRUE(game.runner->Line("wait 14"));
  EXPECT_EQ(game.Face(skip), "Button_Purple");
  EXPECT_FALSE(game.Clapper(skip));
}

}  // namespace

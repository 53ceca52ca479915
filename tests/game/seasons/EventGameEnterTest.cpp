// The enter popup of a season's event game: the first play enters, a second tap while the scene loads does
// nothing, and a season that ended under the popup enters nothing and only closes it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/framework/TestAssets.h"
#include "game/seasons/SeasonsFixture.h"
#include "seasons/view/EventGameEnterView.h"
#include "seasons/view/EventGameViewModel.h"

namespace bw::test {
namespace {

struct EventGameEnterTest : SeasonsFixture {
  EventGameViewModel skin;
  BuiltEnterScreen* screen = nullptr;

  EventGameEnterTest() {
    engine->AddService<AssetsHelper>(std::make_unique<TestAssetProvider>(*engine));
    engine->AddService<Input>(*engine);
    now = Date(2026, 3, 12, 9);  // the spring game is open
    AddSpringAndSummer();
    StartSeasons();
    skin._titleTerm = "SeasonEvent_Title";
    screen = &BuiltEnterScreen::On(*scene.CreateObject("Enter", true));
  }
  EventGame& Game() { return *Season()->EventGames().at(0); }
};

TEST_F(EventGameEnterTest, TheFirstPlayEntersAndASecondTapWhileTheSceneLoadsDoesNothing) {
  ASSERT_TRUE(Game().Active());
  ASSERT_TRUE(screen->Show(seasons->Controller()->SharedCurrentEvent(), Game(), skin));
  Frames(30);
  screen->OpenEventGameScene();
  EXPECT_EQ(Season()->EventGamePlaying(), &Game());
  EXPECT_NO_THROW(screen->OpenEventGameScene());
  EXPECT_EQ(Season()->EventGamePlaying(), &Game());
  EXPECT_TRUE(Game().IsPlaying());
}

TEST_F(EventGameEnterTest, ASeasonEndedUnderThePopupEntersNothingAndClosesIt) {
  ASSERT_TRUE(screen->Show(seasons->Controller()->SharedCurrentEvent(), Game(), skin));
  Frames(30);
  std::shared_ptr<SeasonEvent> season = seasons->Controller()->SharedCurrentEvent();
  seasons->Controller()->EndCurrentEvent();
  screen->OpenEventGameScene();
  EXPECT_EQ(season->EventGamePlaying(), nullptr);
  EXPECT_FALSE(screen->IsVisible());
}

}  // namespace
}  // namespace bw::test

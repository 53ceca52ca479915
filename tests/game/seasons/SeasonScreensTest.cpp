// The season's popups in the real restaurant: the pass offer over the season screen closes with it as the season
// ends, freeing the world camera, and the next unlock's tooltip comes up for a moment at a tap on the greyed skip.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "platform/TempFolder.h"
#include "presentation/screens/ViewManager.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/NonUnlockedSeasonRewardTierTooltip.h"
#include "seasons/view/SeasonEventView.h"
#include "seasons/view/SeasonPassView.h"

using namespace bw;

namespace {

struct Game {
  test::TempFolder data;
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;

  explicit Game(const std::string& date) {
    PlaytestOptions options;
    options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
    options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
    options.app.dataDir = data.Path();
    options.utcMillis = *ParseDate(date);
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    runner.reset();
    Log::ResetErrorCount();
  }
  bool Line(const std::string& line) {
    const bool ok = runner->Line(line);
    EXPECT_TRUE(ok) << line << ": " << runner->Error();
    return ok;
  }
  template <class T>
  T* Component(const std::string& name) {
    auto found = runner->App().GetEngine().FindAll(name);
    return found.size() == 1 ? found[0]->GetComponent<T>() : nullptr;
  }
};

}  // namespace

TEST(SeasonScreensTest, ASeasonEndingUnderItsPassOfferClosesBothAndFreesTheCamera) {
  Game game("2026-04-30T23:58:00");
  for (const char* line : {"wait-for TermsOfUse/AcceptButton", "wait 0.5", "tap TermsOfUse/AcceptButton",
                           "wait-for MealsBoard/Locked/UnlockButton", "wait 1"})
    game.Line(line);
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  auto* pass = game.Component<SeasonPassView>("Seasons/Pass");
  ASSERT_TRUE(view && pass && view->CameraDrag());
  VerticalDraggableCamera& camera = *view->CameraDrag();
  ASSERT_FALSE(camera.MovementLocked());

  view->ShowCurrent();
  game.Line("wait-for Actions/Pass");
  game.Line("wait 1");
  game.Line("tap Actions/Pass");
  game.Line("wait-for SeasonPassScreen/Window/Buy");
  game.Line("wait 1");
  ASSERT_TRUE(pass->IsVisible());
  EXPECT_TRUE(camera.MovementLocked());

  // Spring ends at midnight while both are open.
  game.Line("wait 150");
  EXPECT_FALSE(pass->IsVisible());
  EXPECT_FALSE(view->IsVisible());
  EXPECT_FALSE(camera.MovementLocked());
  SeasonEventsModule* module = view->GetSeasonEventsModule();
  ASSERT_TRUE(module && module->CurrentEvent());
  EXPECT_EQ(module->CurrentEvent()->Key(), "SummerGrill");
  game.Line("expect-gone SeasonPassScreen");
  game.Line("expect-gone SeasonEventScreen");
}

TEST(SeasonScreensTest, ATapOnTheGreyedSkipShowsTheNextUnlockForAMomentAndASecondTapStartsItsTimeAgain) {
  Game game("2026-03-02T09:00:00");
  for (const char* line : {"wait-for TermsOfUse/AcceptButton", "wait 0.5", "tap TermsOfUse/AcceptButton",
                           "wait-for MealsBoard/Locked/UnlockButton", "wait 1"})
    game.Line(line);
  auto* view = game.Component<SeasonEventView>("Seasons/View");
  ASSERT_NE(view, nullptr);
  view->ShowCurrent();
  game.Line("wait-for Actions/Skip");
  game.Line("wait 1");
  auto* tooltip = game.Component<NonUnlockedSeasonRewardTierTooltip>("NextUnlock");
  ASSERT_NE(tooltip, nullptr);
  // Levels bought for gems up to the tiers open: the level, not the calendar, holds the player back, so the
  // tooltip is not kept up.
  game.Line("give HardCurrency 500");
  for (int i = 0; i < 8; ++i) {
    game.Line("tap Actions/Skip");
    game.Line("wait 0.5");
    if (game.runner->Line("expect-gone SkipTierScreen")) break;
    game.Line("wait 1");
    game.Line("tap SkipTierScreen/Window/Buy");
    game.Line("wait 1.5");
  }
  game.Line("wait 3");
  EXPECT_FALSE(tooltip->Showing());
  game.Line("tap Actions/Skip");
  game.Line("wait 0.5");
  EXPECT_TRUE(tooltip->Showing());
  EXPECT_TRUE(tooltip->HideScheduled());
  game.Line("expect NextUnlock/Label \"New tier in 14h 59m\"");
  game.Line("wait 1.5");
  game.Line("tap Actions/Skip");
  game.Line("wait 2");
  EXPECT_TRUE(tooltip->Showing()) << "the second tap started the time again";
  game.Line("wait 1.5");
  EXPECT_FALSE(tooltip->Showing());
  EXPECT_EQ(tooltip->GetObject().LocalScale(), glm::vec2(0, 0));
}

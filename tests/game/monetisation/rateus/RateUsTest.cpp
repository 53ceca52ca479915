// The rating question in the shipped restaurant: one answer however many presses, the camera free again after a
// back key, no question once rated elsewhere (a waiting one included), a later reward popup that the question no
// longer hears, and the review's failures falling back to the store page.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "framework/modules/ModulesManager.h"
#include "game/framework/ShippedGame.h"
#include "monetisation/rateus/RateUsView.h"
#include "platform/desktop/StandInReviewService.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "primitives/economy/CurrencyBlocks.h"

using namespace bw;
using namespace bw::test;

namespace {

struct RateUsGame : ShippedGame {
  RateUsGame() {
    // The question comes from the fourth visit on.
    for (int visit = 0; visit < 3; ++visit) {
      Line("restart 60");
      Line("wait-for NextRestaurantButton");
    }
  }
  RateUsController& Controller() { return *Modules().GetModule<RateUsModule>("RateUs")->Controller(); }
  VerticalDraggableCamera& Camera() {
    return *GetEngine().FindAll("Camera").at(0)->GetComponent<VerticalDraggableCamera>();
  }
  StandInReviewService& Review() { return static_cast<StandInReviewService&>(*runner->App().GetPlatform().review); }
  void Ask() {
    Line("give HardCurrency 100");
    Line("wait-for RateUsRewardedScreen/Window/LikeButton");
    Line("wait 1");
  }
};

}  // namespace

TEST_F(RateUsGame, TwoPressesOfTheAnswerCountOnePromptAndOneFollowUp) {
  Ask();
  // Both presses land before the reward popup has come.
  Line("tap RateUsRewardedScreen/Window/LikeButton");
  auto* screen = GetEngine().FindAll("RateUsRewardedScreen").at(0)->GetComponent<RateUsScreen>();
  screen->ShowLikeScreen();
  screen->ShowDislikeScreen();
  EXPECT_EQ(Controller().TimesDisplayed(), 1);
  EXPECT_EQ(Controller().RateState(), RateUsController::ERateState::Active);
  Line("wait-for RewardScreen/Claim");
  Line("wait 1");
  Line("tap RewardScreen/Claim");
  Line("wait-for RateUsLikeScreen/Window/ContinueButton");
  Line("wait 1");
  EXPECT_FALSE(Shown("RateUsDislikeScreen"));
  EXPECT_EQ(Review().Launches(), 1);
  EXPECT_EQ(Controller().RateState(), RateUsController::ERateState::Rated);
}

TEST_F(RateUsGame, TheBackKeyGivesTheCameraBackAndTheQuestionHearsNoLaterRewardPopup) {
  Ask();
  EXPECT_TRUE(Camera().MovementLocked());
  Line("key back");
  Line("wait-for RewardScreen/Claim");
  Line("wait 1");
  Line("tap RewardScreen/Claim");
  Line("wait 3");
  EXPECT_FALSE(Shown("RateUsRewardedScreen"));
  EXPECT_FALSE(Shown("RateUsLikeScreen"));
  EXPECT_FALSE(Camera().MovementLocked());
  // Another feature's reward comes and goes with the question long gone.
  auto* rewardView = GetEngine().FindAll("Presentation/Reward").at(0)->GetComponent<RewardView>();
  CurrencyReward gems(Modules().GetModule<EconomyModule>()->Settings()->GetCurrency("HardCurrency"), 3);
  std::shared_ptr<IRewardController> reward = gems.GetController();
  reward->Take();
  ASSERT_TRUE(rewardView->Show(reward, false));
  Line("wait-for RewardScreen/Claim");
  Line("wait 1");
  Line("tap RewardScreen/Claim");
  Line("wait 3");
  EXPECT_FALSE(Camera().MovementLocked());
}

TEST_F(RateUsGame, RatingFromElsewhereDropsTheQuestionThatWaitsForAFreeStack) {
  Line("key back");  // the quit confirmation holds the stack
  Line("wait 1");
  Line("give HardCurrency 100");
  Line("wait 1");
  auto* view = GetEngine().FindAll("RateUs/Question").at(0)->GetComponent<RateUsView>();
  ASSERT_TRUE(view->ShouldShow());
  Controller().RateUs(true);  // the settings' rate button
  Line("key back");
  Line("wait 3");
  EXPECT_FALSE(Shown("RateUsRewardedScreen"));
  EXPECT_FALSE(Shown("RateUsScreen"));
  EXPECT_EQ(Controller().RateState(), RateUsController::ERateState::Rated);
  EXPECT_EQ(Controller().TimesDisplayed(), 0);
}

TEST_F(RateUsGame, AFailedReviewSendsThePlayerToTheStorePageAndStillCountsAsRated) {
  Review().FailLaunchWith(ReviewErrorCode::PlayStoreNotFound);
  std::string log;
  auto previous = Log::SetSink([&log](LogLevel, const std::string& line) { log += line + "\n"; });
  Ask();
  Line("tap RateUsRewardedScreen/Window/LikeButton");
  Line("wait-for RewardScreen/Claim");
  Line("wait 1");
  Line("tap RewardScreen/Claim");
  Line("wait-for RateUsLikeScreen/Window/ContinueButton");
  Line("wait 1");
  EXPECT_EQ(Controller().RateState(), RateUsController::ERateState::Rated);
  Log::SetSink(std::move(previous));
  EXPECT_NE(log.find("Error showing in-app review: PlayStoreNotFound"), std::string::npos) << log;
  EXPECT_NE(log.find("would open https://brasswick.example/store"), std::string::npos) << log;
}

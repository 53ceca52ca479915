// The daily-reward calendar in the shipped restaurant: the HUD icon follows a waiting day, a take moves the
// calendar on through the reward popup, and the calendar survives a reward the popup cannot present, a HUD entry
// that appears between two showings, and a close in the middle of the new week's fade.
#include <gtest/gtest.h>

#include "ExpectErrors.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "framework/modules/ModulesManager.h"
#include "framework/modules/TutorialModule.h"
#include "game/framework/ShippedGame.h"
#include "game/primitives/TestBlocks.h"
#include "liveops/daily/DailyRewardIcon.h"
#include "liveops/daily/DailyRewardPanel.h"
#include "liveops/daily/DailyRewardView.h"
#include "presentation/screens/ViewManager.h"
#include "presentation/tooltip/Header.h"
#include "primitives/economy/EconomyModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// Drives the shipped game through its own scripted taps and waits, and reads the calendar's state
// directly beside it. A test calls Begin first, since the HUD button is not shown before the
// calendar has begun, then Open, then TakeAndCollect, each leaving the game settled for the next.
// Screen() asks the view anew on every call and is null once the calendar has closed, so a test
// that closes it must not keep the old pointer.
struct DailyGame : ShippedGame {
  TimerActionProgresiveRewardModule& Calendar() {
    return *Modules().GetModule<TimerActionProgresiveRewardModule>("Restaurant1DailyReward");
  }
  TimerActionProgresiveRewardController& Ladder() { return *Calendar().Controller(); }
  DailyRewardView& View() { return *Find<DailyRewardView>("DailyReward/View"); }
  DailyRewardScreen* Screen() { return View().Screen(); }
  // The calendar begins once the merge tutorial is over.
  void Begin() {
    // Completing the tutorial is what lets the calendar initialize, and the half second gives it
    // frames to do so. The assertion returns only from this helper, so a test that called it runs
    // on after a failure.
    Modules().GetModule<TutorialModule>("Restaurant1MergeTutorial")->Complete();
    Line("wait 0.5");
    ASSERT_TRUE(Calendar().IsInitialized());
  }
  void Open() {
    Line("wait-for DailyReward/DailyRewardButton");
    Line("tap DailyReward/DailyRewardButton");
    Line("wait-for DailyRewardScreen/Window/TakeButton");
    Line("wait 1");
  }
  // Takes the day and collects every part of it in the reward popup.
  void TakeAndCollect(int parts = 1) {
    // One tap takes the whole day, but the reward popup wants a claim for each part: a day of two
    // parts needs parts = 2, or the second stays unclaimed. The closing wait lets the calendar
    // react before a test looks at it.
    Line("tap DailyRewardScreen/Window/TakeButton");
    for (int i = 0; i < parts; ++i) {
      Line("wait-for RewardScreen/Claim");
      Line("wait 1");
      Line("tap RewardScreen/Claim");
    }
    Line("wait 3");
  }
};

}  // namespace

TEST_F(DailyGame, TheIconBouncesWhileADayWaitsAndATakeMovesTheCalendarOn) {
  EXPECT_FALSE(Shown("DailyReward/DailyRewardButton"));  // not before the calendar has begun
  Begin();
  auto* icon = Find<DailyRewardIcon>("DailyReward/DailyRewardButton");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->IsAnimating());
  EXPECT_TRUE(Shown("DailyRewardButton/Badge"));
  auto* coins = Modules().GetModule<EconomyModule>()->Settings()->GetCurrency("Restaurant1SoftCurrency");
  ASSERT_NE(coins, nullptr);
  Open();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->Stroke()->AnchoredPosition(), Find<DailyRewardPanel>("Day1")->GetObject().AnchoredPosition());
  // Read after the calendar is open, so the difference covers the take alone. The comparison is
  // exact: any other coins arriving during the waits would fail it.
  const double before = coins->Value();
  TakeAndCollect();
  EXPECT_DOUBLE_EQ(coins->Value() - before, 200);
  EXPECT_TRUE(Find<DailyRewardPanel>("Day1")->IsTaken());
  EXPECT_FALSE(Screen()->Stroke()->ActiveSelf());
  EXPECT_FALSE(Screen()->TakeButton()->Interactable());
  EXPECT_TRUE(Shown("TakeButton/Countdown"));
  EXPECT_TRUE(Shown("DailyRewardScreen/Window/Close"));
  EXPECT_FALSE(icon->IsAnimating());
  EXPECT_FALSE(Shown("DailyRewardButton/Badge"));
}

TEST_F(DailyGame, ARewardThePopupCannotPresentIsStillGivenAndTheCalendarGoesOn) {
  // The tally is a global that outlives a test, so it is zeroed here for the count of 1 below to
  // mean this take alone.
  gTally = 0;
  Calendar().Settings()->_rewards[0] = Tally(1);
  Begin();
  {
    // The expectation covers the opening only; it ends with the block, before the day is taken.
    ExpectErrors expected(1, "no widget");  // the day has no picture for it
    Open();
  }
  Line("tap DailyRewardScreen/Window/TakeButton");
  Line("wait 1");
  EXPECT_EQ(gTally, 1);
  EXPECT_FALSE(Shown("RewardScreen/Claim"));
  EXPECT_FALSE(Screen()->TakingReward());
  EXPECT_TRUE(Shown("DailyRewardScreen/Window/Close"));
  EXPECT_TRUE(Shown("TakeButton/Countdown"));
  Line("tap DailyRewardScreen/Window/Close");
  Line("wait 1");
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(DailyGame, AHudEntryThatAppearedBetweenTwoShowingsComesBackAfterTheSecond) {
  Begin();
  Line("wait-for DailyReward/DailyRewardButton");
  Object* entry = GetEngine().FindAll("DailyReward/DailyRewardButton").at(0);
  // Hidden by hand before the first showing, so that closing the calendar must leave it hidden:
  // only what the calendar itself hid may come back.
  entry->SetActive(false);
  // Shown directly, as Open would wait for the very button that was just hidden.
  View().Show();
  Line("wait 1");
  Line("tap DailyRewardScreen/Window/Close");
  Line("wait 1");
  EXPECT_FALSE(entry->ActiveSelf());
  entry->SetActive(true);
  Open();
  EXPECT_FALSE(entry->ActiveSelf());  // hidden while the calendar is up
  Line("tap DailyRewardScreen/Window/Close");
  Line("wait 1");
  EXPECT_TRUE(entry->ActiveSelf());
}

TEST_F(DailyGame, ClosingDuringTheNewWeeksFadeGivesTheStoreLinksBack) {
  Object* bar = GetEngine().FindAll("Hud/TopBar").at(0);
  auto& header = bar->AddComponent<Header>();
  auto& link = bar->CreateChild("ShopLink", true)->AddComponent<Button>();
  header.AddLinkToStore(link);
  View().SetHeader(&header);
  Begin();
  // Each turn takes a day and ends the wait for the next, with no popup involved. Six turns leave
  // the seventh day waiting, whose take turns the week.
  for (int day = 0; day < 6; ++day) {
    Ladder().TakeReward();
    Ladder().EndTimer();
  }
  Open();
  // The seventh day has two parts. The three seconds at the end of this call must land inside the
  // new week's fade, which the PageFade assertion confirms before the back key is pressed.
  TakeAndCollect(2);
  ASSERT_NE(Screen(), nullptr);
  ASSERT_TRUE(Shown("DailyRewardScreen/Window/PageFade"));
  EXPECT_FALSE(link.Interactable());
  Line("key back");
  Line("wait 1");
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_TRUE(link.Interactable());
  // Cutting the fade short does not undo the turn of the week: the seventh take has already moved
  // the cycle to 1.
  EXPECT_EQ(Ladder().CurrentCycle(), 1);
}

TEST_F(DailyGame, SeveralWaitingDaysAreTakenOneAfterAnotherWithTheFrameMovingOn) {
  Begin();
  // Ending the timer without a take adds a waiting day. With the one that waits from the start,
  // two calls make three.
  Ladder().EndTimer();
  Ladder().EndTimer();
  Open();
  auto at = [this](const std::string& day) { return Find<DailyRewardPanel>(day)->GetObject().AnchoredPosition(); };
  EXPECT_EQ(Screen()->Stroke()->AnchoredPosition(), at("Day1"));
  TakeAndCollect();
  EXPECT_TRUE(Screen()->Stroke()->ActiveSelf());
  EXPECT_EQ(Screen()->Stroke()->AnchoredPosition(), at("Day2"));
  EXPECT_TRUE(Screen()->TakeButton()->Interactable());
  TakeAndCollect();
  EXPECT_EQ(Screen()->Stroke()->AnchoredPosition(), at("Day3"));
  TakeAndCollect();
  // The third take leaves no day waiting, so the frame goes and the button locks. The index counts
  // from zero: three takes move it from 0 to 3, the fourth day.
  EXPECT_FALSE(Screen()->Stroke()->ActiveSelf());
  EXPECT_FALSE(Screen()->TakeButton()->Interactable());
  EXPECT_EQ(Ladder().CurrentRewardIndex(), 3);
}

// The boost popup over the real ad flow: its countdown and sliders, the back key while an ad plays and over the
// success popup, the free take of a watched ad, and the HUD button's countdown.
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/PopupWorld.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostVideoRewardedButton.h"

using namespace bw;
using namespace bw::test;

namespace {

// The constructor builds only the HUD view, so the widget pointers stay null until Open() has
// found them; a test that reads them must call Open() first.
struct BoostScreenTest : testing::Test, BoostWorld {
  TemporaryBoostVideoRewardedView* view = nullptr;
  Slider *timeLeft = nullptr, *nextBoost = nullptr;
  LocalizedText* timeLeftText = nullptr;
  Button* watch = nullptr;
  // Counts the OnCanWatchAd events: one as the popup opens with actions left, another after a
  // watched ad has paid out.
  int canWatch = 0;

  explicit BoostScreenTest(int maxActions = 2) : BoostWorld(maxActions) {
    reach.reach = Reach::ViaLocalArea;
    boostSettings._maxDuration = 14400;
    LoadModules({&boost, &videos});
    UseAds();
    content.UseShipped(*provider, {"TemporaryBoostScreen", "TemporaryBoostSuccess"});
    view = &hud->CreateChild("BoostView", true)->AddComponent<TemporaryBoostVideoRewardedView>();
    view->SetAssetKey("TemporaryBoostScreen");
    view->SetCameraDrag(camera);
    view->SetParts(&videos, &boost, adView);
    // Subscribed before a screen exists, so the event raised while the popup opens is counted too.
    TemporaryBoostVideoRewardedScreen::OnCanWatchAd(view->GetEngine())
        .Subscribe(*view, [this](std::string, std::string) { ++canWatch; });
    Frames(1);
  }
  TemporaryBoostController& Boost() { return *boost.Controller(); }
  // Shows the popup, gives it half a second to come up, then looks up its widgets by their paths
  // in the shipped TemporaryBoostScreen. Returns null if the view has no screen by then, leaving
  // the pointers unset, so callers assert the result.
  TemporaryBoostVideoRewardedScreen* Open() {
    view->Show();
    RunFor(0.5);
    auto* screen = view->Screen();
    if (!screen) return nullptr;
    Object& o = screen->GetObject();
    timeLeft = o.Find("Window/TimeLeft")->GetComponent<Slider>();
    nextBoost = o.Find("Window/NextBoost")->GetComponent<Slider>();
    timeLeftText = o.Find("Window/TimeLeftText")->GetComponent<LocalizedText>();
    watch = o.Find("Window/Watch")->GetComponent<Button>();
    return screen;
  }
};

// The same world with an allowance of 0. It needs a fixture of its own because TEST_F
// default-constructs the fixture and cannot pass maxActions.
struct NoAdsLeftTest : BoostScreenTest {
  NoAdsLeftTest() : BoostScreenTest(0) {}
};

}  // namespace

TEST_F(BoostScreenTest, ThePopupShowsTheTimeLeftAndWhatAnAdWouldBring) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(timeLeft->Value(), 0);
  // The second slider shows the time left plus one ad's 600 seconds: 0 + 600 here, 90 + 600 = 690
  // after the addition below.
  EXPECT_EQ(nextBoost->Value(), 600);
  EXPECT_EQ(timeLeftText->Term(), "TemporaryBoost_Inactive");
  EXPECT_EQ(canWatch, 1);
  EXPECT_EQ(Stack().CurrentScreenType(), ViewManager::EScreen::TemporaryBoost);
  Boost().AddActiveBoost(90);
  // No frame has run since the addition, so the screen must answer the boost's change itself and
  // not wait for its next update.
  EXPECT_NEAR(timeLeft->Value(), 90, 0.1);
  EXPECT_NEAR(nextBoost->Value(), 690, 0.1);
  EXPECT_EQ(timeLeftText->Term(), "TemporaryBoost_TimeLeft");
  RunFor(10);
  EXPECT_NEAR(timeLeft->Value(), 80, 0.1);  // falls each frame
  // Sliders stop at the cap.
  Boost().AddActiveBoost(14400);
  Frames(1);
  // Some 80 seconds were left before 14400 more came, and the next ad would add another 600; the
  // slider still ends exactly at the cap.
  EXPECT_EQ(nextBoost->Value(), 14400);
}

TEST_F(BoostScreenTest, AWatchedAdExtendsTheBoostForFreeAndTheBackKeyWaitsForIt) {
  auto* screen = Open();
  ASSERT_TRUE(screen);
  Boost().AddActiveBoost(100);
  // Read before the ad, to show afterwards that the take used up no action.
  const int actions = videos.Controller()->ActionsLeft();
  screen->WatchVideo();
  EXPECT_TRUE(screen->WatchingAd());
  EXPECT_FALSE(watch->Interactable());
  EXPECT_FALSE(screen->Back());  // refused while the ad plays
  screen->Hide();
  EXPECT_TRUE(screen->IsVisible());
  RunFor(6);
  EXPECT_FALSE(screen->WatchingAd());
  // 100 + 600 = 700, less whatever part of the six seconds the boost has been running down; the
  // tolerance covers all of them.
  EXPECT_NEAR(Boost().RemainingTime(), 700, 6.5);
  EXPECT_EQ(videos.Controller()->ActionsLeft(), actions);
  ASSERT_TRUE(screen->SuccessPopup());
  EXPECT_TRUE(watch->Interactable());
  EXPECT_EQ(canWatch, 2);
  // The back key closes only the success popup, and then the popup itself.
  RunFor(1);
  EXPECT_TRUE(screen->Back());
  RunFor(0.5);
  EXPECT_FALSE(screen->SuccessPopup());
  EXPECT_TRUE(screen->IsVisible());
  EXPECT_TRUE(screen->Back());
  RunFor(0.5);
  EXPECT_FALSE(view->HasScreen());
}

TEST_F(NoAdsLeftTest, WithoutActionsLeftTheWatchButtonIsOffAndNoAdIsAnnounced) {
  ASSERT_TRUE(Open());
  EXPECT_FALSE(watch->Interactable());
  EXPECT_EQ(canWatch, 0);
}

TEST_F(BoostScreenTest, TheHudButtonCountsTheBoostDown) {
  Object* buttonObject = hud->CreateChild("BoostButton", true);
  auto& slider = buttonObject->CreateChild("Slider", true)->AddComponent<Slider>();
  Object* glow = buttonObject->CreateChild("Glow", true);
  Object* shine = buttonObject->CreateChild("Shine", true);
  auto& left = slider.GetObject().CreateChild("Left", true)->AddComponent<Text>();
  buttonObject->AddComponent<TemporaryBoostVideoRewardedButton>().SetParts(&boost, &slider, &left, glow, shine);
  // The first frame settles the idle look, shine without glow; a running boost swaps the two.
  Frames(1);
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_TRUE(shine->ActiveSelf());
  Boost().AddActiveBoost(60);
  EXPECT_TRUE(glow->ActiveSelf());
  EXPECT_FALSE(shine->ActiveSelf());
  RunFor(20);
  EXPECT_NEAR(slider.Value(), 40, 0.1);
  // 20 + 41 seconds is one more than the 60 added, so the boost has surely run out and the slider
  // can be compared with 0 exactly.
  RunFor(41);
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_FALSE(glow->ActiveSelf());
}

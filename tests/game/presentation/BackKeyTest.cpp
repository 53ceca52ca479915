// The back key over popups, the refusal warning and the quit confirmation.
#include "PresentationFixture.h"
#include "presentation/backkey/CloseApplicationView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"

using namespace bw;
using E = ViewManager::EScreen;

namespace {

struct BackKeyTest : test::PresentationFixture {
  CloseApplicationView* back = nullptr;
  ActionFailedTooltip* tooltip = nullptr;
  test::ShippedContent content{*engine};
  BackKeyTest() {
    content.UseShipped(*provider, {"CloseApplicationScreen"});
    tooltip = content.assets.InstantiateNow("ActionFailedTooltip", hud)->GetComponent<ActionFailedTooltip>();
    back = &BuildBack();
    Frames(1);
  }
  int Instantiated() { return provider->made["CloseApplicationScreen"]; }
  CloseApplicationView& BuildBack() {
    auto& view = hud->CreateChild("Back", true)->AddComponent<CloseApplicationView>();
    view.SetAssetKey("CloseApplicationScreen");
    view.SetCameraDrag(camera);
    view.SetActionFailedTooltip(tooltip);
    return view;
  }
};

}  // namespace

TEST_F(BackKeyTest, TheKeyActsOnlyOnAFullyVisibleTopAndWarnsWhenRefused) {
  auto& view = MakeView("V", E::Shop);
  view.Show();
  Frames(1);
  PressBack();  // still springing open: nothing, no warning
  EXPECT_TRUE(view.Screen()->IsVisible());
  Object* bubble = tooltip->GetObject().Find("Panel");
  EXPECT_FALSE(bubble->ActiveSelf());
  RunFor(0.4);
  view.Screen()->refuseBack = true;
  PressBack();
  EXPECT_TRUE(view.Screen()->IsVisible());
  EXPECT_TRUE(bubble->ActiveSelf());
  EXPECT_EQ(tooltip->CurrentTerm(), "CannotCloseScreen_Info");
  view.Screen()->refuseBack = false;
  PressBack(Key::A);  // the A key is a back key too
  EXPECT_FALSE(view.Screen()->IsVisible());
  EXPECT_FALSE(back->HasScreen());  // the stack was not empty: no confirmation
}

TEST_F(BackKeyTest, AnEmptyStackOpensOneConfirmationThatTheKeyClosesAgain) {
  PressBack();
  PressBack();  // before the instance arrives: both wait on one instantiation
  Frames(1);
  EXPECT_EQ(Instantiated(), 1);
  ASSERT_EQ(Stack().CurrentScreens().size(), 1u);
  EXPECT_EQ(Stack().CurrentScreenType(), E::CloseApplication);
  RunFor(0.4);
  PressBack();  // fully visible: its Back hides it
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  PressBack();  // still hiding: nothing
  EXPECT_EQ(Instantiated(), 1);
  RunFor(0.4);
  EXPECT_FALSE(back->HasScreen());
}

TEST_F(BackKeyTest, TheConfirmationGivesBackTheCameraAsItFoundIt) {
  for (bool lockedBefore : {false, true}) {
    camera->SetMovementLocked(lockedBefore);
    PressBack();
    RunFor(0.4);
    EXPECT_TRUE(camera->MovementLocked());
    PressBack();
    RunFor(0.4);
    EXPECT_EQ(camera->MovementLocked(), lockedBefore);
  }
}

TEST_F(BackKeyTest, TheConfirmButtonQuits) {
  bool quit = false;
  engine->OnApplicationQuit.Subscribe([&] { quit = true; });
  back->Show();
  RunFor(0.4);
  back->Screen()->CloseApplication();
  Frames(1);
  EXPECT_TRUE(quit);
}

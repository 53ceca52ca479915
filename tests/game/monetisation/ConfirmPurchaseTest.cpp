// The purchase confirmation: buttons only after the opening, confirm without hiding, no camera hold.
#include "game/presentation/PresentationFixture.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"

using namespace bw;

// Follows one purchase confirmation from Show to its closing. The screen's Confirm only raises the
// view's OnConfirm; the subscriber calls Hide itself, and OnHide follows when the closing is done.
// The camera stays free throughout, and the confirm button appears only after the opening.
TEST(ConfirmPurchaseTest, ConfirmingRaisesOnlyTheNoticeAndTheCallerHides) {
  test::PresentationWorld world;
  test::ShippedContent content(*world.engine);
  content.UseShipped(*world.provider, {"ConfirmPurchaseScreen", "DefaultVirtualPurchasableIconPanel"});
  auto& view = world.hud->CreateChild("ConfirmView", true)->AddComponent<ConfirmPurchaseView>();
  view.SetAssetKey("ConfirmPurchaseScreen");
  view.SetCameraDrag(world.camera);
  int confirms = 0, hides = 0;
  view.OnConfirm.Subscribe([&] {
    ++confirms;
    // Without this call the screen would stay up after the confirm, and the hide count and
    // HasScreen checks at the end would fail.
    view.Hide();
  });
  view.OnHide.Subscribe([&] { ++hides; });
  view.Show(nullptr, "Skip", "Finish the upgrade now?", "10");
  world.Frames(2);
  auto* screen = view.Screen();
  ASSERT_TRUE(screen);
  Object* confirmButton = screen->GetObject().Find("Window/Confirm");
  EXPECT_EQ(world.Stack().CurrentScreenType(), ViewManager::EScreen::ConfirmPurchase);
  EXPECT_FALSE(world.camera->MovementLocked());
  EXPECT_FALSE(confirmButton->ActiveSelf());  // not before the opening has ended
  world.RunFor(0.35);
  EXPECT_TRUE(confirmButton->ActiveSelf());
  screen->Confirm();
  EXPECT_EQ(confirms, 1);
  EXPECT_TRUE(screen->Confirmed());
  world.RunFor(0.4);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(view.HasScreen());
}

// The refusal bubble's pop, and the zoom factor.
#include "PresentationFixture.h"
#include "engine/text/LocalizedText.h"
#include "presentation/camera/ZoomCamera.h"
#include "presentation/tooltip/ActionFailedTooltip.h"

using namespace bw;

TEST(HudTest, ASecondWarningRestartsPartWayAndHidesOnItsOwnClock) {
  test::PresentationWorld world;
  test::ShippedContent content(*world.engine);
  auto& tooltip = *content.assets.InstantiateNow("ActionFailedTooltip", world.hud)->GetComponent<ActionFailedTooltip>();
  Object* panel = tooltip.GetObject().Find("Panel");
  auto& label = *panel->Find("Label")->GetComponent<LocalizedText>();
  world.Frames(1);
  EXPECT_EQ(panel->LocalScale(), glm::vec2(1, 0));
  tooltip.ShowNotEnoughSpace();
  world.RunFor(0.5);
  tooltip.ShowComeBackInTime("3m");
  // No frame has run since the call: the restart sets the height to 0.6 at once instead of folding
  // back to 0.
  EXPECT_EQ(panel->LocalScale(), glm::vec2(1, 0.6f));
  EXPECT_EQ(label.Term(), "ComeBackInTime");
  EXPECT_EQ(label.Parameters().named.at("TIME").value, "3m");
  // Now 1.7 s after the second warning and 2.2 s after the first. A warning is folded 2.05 s after
  // it shows (1.7 + 0.35), so an uncancelled first one would be gone already.
  world.RunFor(0.3 + 1.4);
  EXPECT_EQ(panel->LocalScale(), glm::vec2(1, 1));  // the first warning's fold-away was cancelled
  world.RunFor(0.35);
  EXPECT_NEAR(panel->LocalScale().y, 0.f, 1e-4);
  // Folded away means a height of zero; the panel object itself stays active.
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST(HudTest, ZoomClampsToItsRangeAndReportsTheFactor) {
  test::PresentationWorld world;
  auto& zoom = world.camera->GetObject().AddComponent<ZoomCamera>();
  float reported = 0;
  // Subscribed before the zoom is set, because the factor is expected straight after the call,
  // without a frame.
  zoom.OnZoomChange.Subscribe([&](float f) { reported = f; });
  zoom.SetZoom(25);
  EXPECT_FLOAT_EQ(world.camera->GetCamera()->OrthographicSize(), 10.f);
  EXPECT_FLOAT_EQ(reported, 0.4f);
}

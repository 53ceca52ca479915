// Scroll views with buttons, triggers and sliders: clamping, spring back, inertia, clipping and drags passed on.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

using namespace bw;
using namespace bw::test;

namespace {

// Drives scroll views, buttons, triggers and a slider as a finger would: pointer events go into
// Input, frames tick, and the tests read back positions, values and click counts. One number tells
// how far the view is scrolled: with anchors and pivot at the top, the content's anchored y is 0
// at the top end and 8 at the bottom (12 tall in a view of 4), and it grows as the content moves
// up. Press, MoveTo and Release run one frame each, so a test can look at the content while the
// finger is still down.
struct ScrollFixture : UiFixture {
  Object* view = Rect("View", {0, 0}, {4, 4});  // y from -2 to 2
  ScrollView& scroll = view->AddComponent<ScrollView>();
  Object* content = view->CreateChild("Content", true);
  Object* buttonObject = nullptr;
  int clicks = 0;
  ScrollFixture() {
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({4, 12});  // 8 units more than the view
    content->SetAnchoredPosition({0, 0});
    // Rect places by world position, so the content has to be in its place first; the button then
    // covers y 1.25 to 1.75.
    buttonObject = Rect("Button", {0, 1.5f}, {1, 0.5f}, content);
    auto& button = buttonObject->AddComponent<Button>();
    button.OnClick.Subscribe(button, [this] { ++clicks; });
    Frames();
  }
  float Y() const { return content->AnchoredPosition().y; }
  void Press(glm::vec2 at) {
    input.PointerDown(0, Screen(at));
    Frames();
  }
  void MoveTo(glm::vec2 at) {
    input.PointerMove(0, Screen(at));
    Frames();
  }
  void Release(glm::vec2 at) {
    input.PointerUp(0, Screen(at));
    Frames();
  }
};

TEST_F(ScrollFixture, MovementTypesAtTheEdges) {
  struct Case {
    ScrollMovement movement;
    float pulled;  // dragging 2 units past the top edge
    float settled;
  };
  const Case cases[] = {
      {ScrollMovement::Clamped, 0, 0},
      {ScrollMovement::Elastic, -0.8627f, 0},  // rubber: (1 - 1 / (2 * 0.55 / 4 + 1)) * 4
      {ScrollMovement::Unrestricted, -2, -2},
  };
  // Without inertia the only motion left after the release is the movement type's own.
  scroll.SetInertia(false);
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.movement));
    content->SetAnchoredPosition({0, 0});
    scroll.SetMovement(c.movement);
    Press({0, 0});
    for (int i = 1; i <= 4; ++i) MoveTo({0, -0.5f * static_cast<float>(i)});
    // Read before the release, while an elastic view is still stretched: 1 - 1 / 1.275 is 0.2157,
    // and times the view's height of 4 that gives 0.8627.
    EXPECT_NEAR(Y(), c.pulled, 0.01f);
    Release({0, -2});
    Frames(60);
    EXPECT_NEAR(Y(), c.settled, 1e-6f);
  }
  // Inside the range every kind follows the finger exactly.
  scroll.SetMovement(ScrollMovement::Elastic);
  // The unrestricted case left the content at -2.
  content->SetAnchoredPosition({0, 0});
  Drag({0, -1}, {0, 2});
  EXPECT_NEAR(Y(), 3, 1e-5f);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollFixture, InertiaGlidesAfterAFlickAndSpringsBackFromTheFarEdge) {
  Press({0, -1});
  MoveTo({0, 0});
  MoveTo({0, 1});
  Release({0, 1});
  const float released = Y();
  Frames(3);
  EXPECT_GT(Y(), released);  // gliding on
  Frames(300);
  EXPECT_GT(Y(), released);
  EXPECT_LE(Y(), 8);
  // Compared exactly: the glide has to stop, not fade towards zero.
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0, 0));

  // A flick far past the bottom end comes back to rest on it.
  Press({0, -2});
  for (int i = 1; i <= 3; ++i) MoveTo({0, -2 + 2.f * static_cast<float>(i)});
  Release({0, 4});
  Frames(600);
  EXPECT_NEAR(Y(), 8, 1e-5f);
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0, 1e-5f);
}

TEST_F(ScrollFixture, WheelScrollsAsAVerticalDragAndHorizontalViewsIgnoreIt) {
  scroll.SetInertia(false);
  input.Wheel(-1, Screen({0, 0}));  // towards the user: the finger moves up, and so does the content
  Frames(4);
  // Window pixels become world units at 100 to one.
  EXPECT_NEAR(Y(), Input::kWheelDragPixels / 100, 1e-4f);
  EXPECT_EQ(clicks, 0);

  scroll.SetDirections(true, false);
  content->SetAnchoredPosition({0, 0});
  content->SetSizeDelta({12, 4});
  // With the left edges aligned, x is 0 at the left end and -8 at the right, 12 wide in a view of
  // 4.
  content->SetPivot({0, 1});
  content->SetAnchors({0, 1}, {0, 1});
  Frames();
  input.Wheel(-1, Screen({0, 0}));
  Frames(4);
  EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 0));
  Drag({1, 0}, {0, 0});
  EXPECT_NEAR(content->AnchoredPosition().x, -1, 1e-5f);
  // The pointer also climbs 1 unit, which must leave y alone.
  Drag({0, 0}, {3, 1});  // past the left edge, then back
  Frames(60);
  EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-5f);
  EXPECT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(ScrollFixture, ButtonsInsideClickOnTapsScrollOnDragsAndAreClippedAway) {
  Tap({0, 1.5f});
  EXPECT_EQ(clicks, 1);
  Drag({0, 1.5f}, {0, 1.9f});  // starts on the button: a scroll, no click
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(Y(), 0.3f);
  // The button took the press, so it has to let go of it once the press turns into a scroll.
  EXPECT_EQ(buttonObject->GetComponent<Button>()->State(), ButtonState::Normal);

  scroll.SetNormalizedPosition({0, 0});  // the bottom: the button is far above the view
  EXPECT_NEAR(Y(), 8, 1e-5f);
  // The button is now at y 9.5, which is window pixel 10 and still on the screen: the tap misses
  // because of the clipping, not because it falls outside the window.
  const glm::vec3 at = buttonObject->Position();
  Tap({at.x, at.y});
  EXPECT_EQ(clicks, 1);
  scroll.SetNormalizedPosition({0, 1});
  Tap({0, 1.5f});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollFixture, TriggerPassesDragsOnUnlessItTakesThem) {
  Object* area = Rect("Area", {0, 0.5f}, {2, 0.5f}, content);
  auto& trigger = area->AddComponent<PointerTrigger>();
  int clicked = 0, dragged = 0;
  trigger.Click.Subscribe(trigger, [&](PointerEventData&) { ++clicked; });
  trigger.BeginDrag.Subscribe(trigger, [&](PointerEventData&) { ++dragged; });
  Tap({0, 0.5f});
  EXPECT_EQ(clicked, 1);
  Drag({0, 0.5f}, {0, 1.5f});
  EXPECT_EQ(dragged, 0);
  EXPECT_GT(Y(), 0.5f);
  Frames(300);  // let the glide end
  content->SetAnchoredPosition({0, 0});
  const float y = Y();
  trigger.SetTakesDrags(true);
  const glm::vec3 now = area->Position();
  Drag({now.x, now.y}, {now.x, now.y + 1});
  EXPECT_EQ(dragged, 1);
  EXPECT_EQ(clicked, 1);
  EXPECT_NEAR(Y(), y, 1e-5f);
}

TEST_F(UiFixture, SliderFollowsPressesAndDragsAlongItsDirection) {
  Object* bar = Rect("Slider", {0, 0}, {4, 0.5f});  // x from -2 to 2
  auto& slider = bar->AddComponent<Slider>();
  Object* fill = bar->CreateChild("Fill", true);
  Object* handle = bar->CreateChild("Handle", true);
  slider.SetFill(fill);
  slider.SetHandle(handle);
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  std::vector<float> changes;
  slider.OnValueChanged.Subscribe(slider, [&](float v) { changes.push_back(v); });

  Tap({1, 0});  // three quarters along: 7.5 rounds to 8
  EXPECT_EQ(slider.Value(), 8);
  // The anchors follow the rounded value, 8 of 10, not the finger's 0.75.
  EXPECT_FLOAT_EQ(handle->RectSettings().anchorMin.x, 0.8f);
  EXPECT_FLOAT_EQ(fill->RectSettings().anchorMax.x, 0.8f);
  Drag({1, 0}, {5, 0});  // past the end clamps
  EXPECT_EQ(slider.Value(), 10);
  // The drag's press at 1 gives 8 again and its four moves all give 10, so an unchanged value is
  // not announced.
  EXPECT_EQ(changes, (std::vector<float>{8, 10}));

  slider.SetDirection(SliderDirection::RightToLeft);
  Tap({1, 0});
  EXPECT_EQ(slider.Value(), 3);  // 2.5 rounds away from zero
  // The fill now grows from the right: 3 of 10 leaves its left edge at 1 - 0.3.
  EXPECT_FLOAT_EQ(fill->RectSettings().anchorMin.x, 0.7f);
  slider.SetInteractable(false);
  // In this direction the left end would mean 10 if the slider still listened.
  Tap({-2, 0});
  EXPECT_EQ(slider.Value(), 3);
}

}  // namespace

// Button: state colours, clicks only while interactable, and a button destroyed by its own click.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace bw;
using namespace bw::test;

namespace {

const Color kNormal{1, 1, 1, 1}, kPressed{0.5f, 0.5f, 0.5f, 1}, kDisabled{1, 1, 1, 0.5f};

struct ButtonFixture : UiFixture {
  Object* object = Rect("Button", {0, 0}, {1, 1});
  Button& button = object->AddComponent<Button>();
  Graphic& graphic = *object->GetComponent<Graphic>();
  int clicks = 0;
  ButtonFixture() {
    button.SetColors(kNormal, kPressed, kDisabled);
    button.OnClick.Subscribe(button, [this] { ++clicks; });
  }
};

TEST_F(ButtonFixture, TintFollowsPressHoverAndInteractable) {
  EXPECT_EQ(graphic.GetColor(), kNormal);
  input.PointerDown(0, Screen({0, 0}));
  Frames();
  EXPECT_EQ(graphic.GetColor(), kPressed);
  input.PointerMove(0, Screen({0.2f, 3}));  // dragged away: no longer pressed
  Frames();
  EXPECT_EQ(graphic.GetColor(), kNormal);
  input.PointerMove(0, Screen({0, 0}));
  Frames();
  EXPECT_EQ(graphic.GetColor(), kPressed);
  input.PointerUp(0, Screen({0, 0}));
  Frames();
  EXPECT_EQ(graphic.GetColor(), kNormal);
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  EXPECT_EQ(graphic.GetColor(), kDisabled);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(true);
  object->SetInteractable(false);  // as a parent group does
  Frames();
  EXPECT_EQ(button.State(), ButtonState::Disabled);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, DestroyedByItsOwnClick) {
  button.OnClick.Subscribe(button, [this] { engine->Destroy(*object); });
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene.Find("Button"), nullptr);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(ButtonFixture, CanvasGroupFadesSwitchesInteractionAndPassesRaycasts) {
  Object* panel = Rect("Panel", {0, 0}, {2, 2}, nullptr, false);
  object->SetParent(panel, true);
  auto& group = panel->AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(object->EffectiveAlpha(), 0.5f);
  group.SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.State(), ButtonState::Disabled);
  group.SetInteractable(true);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);

  // A cover in a group that lets ray casts through does not shield the button.
  Object* cover = Rect("Cover", {0, 0}, {2, 2});
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  cover->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
  group.SetBlocksRaycasts(false);  // nor is the button itself hit now
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
  group.SetEnabled(false);  // a disabled group leaves its object as it was
  EXPECT_FLOAT_EQ(object->EffectiveAlpha(), 1);
  Tap({0, 0});
  EXPECT_EQ(clicks, 3);
}

}  // namespace

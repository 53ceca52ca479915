// The screen stack, the popup pair's life, reopening during a hide and the camera's popup locks.
#include "PresentationFixture.h"

using namespace bw;
using E = ViewManager::EScreen;

namespace {

struct StackTest : test::PresentationFixture {
  std::vector<E> after;
  std::vector<size_t> sizesSeen;
  StackTest() {
    Stack().OnScreenAfterChange.Subscribe([this](E type) {
      after.push_back(type);
      sizesSeen.push_back(Stack().CurrentScreens().size());
    });
  }
  test::TestScreen& Bare(const std::string& name) {
    Object* o = hud->CreateChild(name, true);
    o->SetActive(false);  // it wakes with its parts, as a template's instance does
    auto& s = o->AddComponent<test::TestScreen>();
    s.Build();
    o->SetActive(true);
    return s;
  }
};

}  // namespace

TEST_F(StackTest, RemovingAnEntryMakesTheTypeBelowItCurrent) {
  auto& a = Bare("A");
  auto& b = Bare("B");
  auto& c = Bare("C");
  Stack().Add(a, E::Shop);
  Stack().Add(b, E::Deal);
  Stack().Add(c, E::Deal);  // same type as current: no change notice
  EXPECT_EQ(after, (std::vector<E>{E::Shop, E::Deal}));
  EXPECT_EQ(sizesSeen.back(), 2u);  // handlers of Add already see the entry

  Stack().Remove(b);  // not the top: the type below the removed entry wins over the one still on top
  EXPECT_EQ(Stack().CurrentScreenType(), E::Shop);
  EXPECT_EQ(sizesSeen.back(), 3u);  // handlers of Remove still see the leaving entry
  Stack().Remove(b);                // absent: ignored
  Stack().Remove(a);                // the bottom: Gameplay although C stays
  EXPECT_EQ(Stack().CurrentScreenType(), E::Gameplay);
  EXPECT_EQ(Stack().CurrentScreen(), &c);

  Stack().RemoveAll();
  EXPECT_EQ(Stack().CurrentScreen(), nullptr);
}

TEST_F(StackTest, HideUntilAnUnlistedScreenAndHideAllHideEverything) {
  auto& a = MakeView("A", E::Shop);
  auto& b = MakeView("B", E::Deal);
  a.Show();
  b.Show();
  Frames(2);
  ASSERT_EQ(Stack().CurrentScreens().size(), 2u);
  Stack().HideUntil(&Bare("Other"));
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  EXPECT_FALSE(a.Screen()->IsVisible());
  EXPECT_FALSE(b.Screen()->IsVisible());
  a.Show();
  RunFor(0.5);
  a.Show();
  RunFor(0.1);
  Stack().HideAll();
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  EXPECT_EQ(Stack().CurrentScreenType(), E::Gameplay);
}

TEST_F(StackTest, APopupStacksWhenShownLeavesWhenItStartsHidingAndIsReleasedAtTheEnd) {
  auto& view = MakeView("V", E::Shop);
  int notices = 0;
  Stack().OnCurrentScreenHideEnd.Subscribe([&] { ++notices; });
  view.Show();
  view.Show();  // before the instance arrives: one instantiation, both continuations in order
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  Frames(1);
  EXPECT_EQ(instantiated, 1);
  EXPECT_EQ(view.shown, 1);  // the second continuation finds the screen visible
  ASSERT_EQ(Stack().CurrentScreens().size(), 1u);
  EXPECT_TRUE(camera->MovementLocked());
  EXPECT_FALSE(view.Screen()->IsFullyVisible());
  RunFor(0.35);
  EXPECT_TRUE(view.Screen()->IsFullyVisible());

  view.Screen()->Hide();
  EXPECT_TRUE(Stack().CurrentScreens().empty());  // at the start of the hide
  EXPECT_TRUE(view.HasScreen());
  EXPECT_EQ(notices, 0);
  RunFor(0.35);
  EXPECT_FALSE(view.HasScreen());
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(camera->MovementLocked());

  view.Show();
  Frames(1);
  EXPECT_EQ(instantiated, 2);  // every show after a hide builds a new instance
}

TEST_F(StackTest, AShowDuringTheHideWaitsAndNeverStacksAReleasedScreen) {
  auto& view = MakeView("V", E::Shop);
  view.Show();
  RunFor(0.4);
  // Reopened from an OnHide handler, and once more from a plain call while hiding.
  bool reopened = false;
  view.OnHide.Subscribe([&] {
    if (reopened) return;
    reopened = true;
    view.Show();
  });
  view.Screen()->Hide();
  view.Show();
  RunFor(0.4);
  ASSERT_EQ(Stack().CurrentScreens().size(), 1u);
  EXPECT_EQ(instantiated, 2);
  EXPECT_EQ(Stack().CurrentScreen(), view.Screen());
  EXPECT_TRUE(view.Screen()->IsVisible());
  RunFor(0.3);
  // The back key still reaches it and the stack empties.
  view.Screen()->Back();
  RunFor(0.4);
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  EXPECT_FALSE(camera->MovementLocked());
}

TEST_F(StackTest, NoPopupLockOutlivesThePopupsWhileOtherLocksSurvive) {
  auto& a = MakeView("A", E::Shop);
  auto& b = MakeView("B", E::Deal);
  a.Show();
  RunFor(0.4);
  a.Screen()->Hide();  // A is hiding when B opens over it
  b.Show();
  RunFor(0.1);
  EXPECT_TRUE(camera->MovementLocked());
  RunFor(0.4);  // A's hide ended: B still holds the camera
  EXPECT_TRUE(camera->MovementLocked());
  b.Screen()->Hide();
  RunFor(0.4);
  EXPECT_FALSE(camera->MovementLocked());

  // A board drag's lock, taken before or during a popup, is still there afterwards.
  camera->SetMovementLocked(true);
  a.Show();
  RunFor(0.4);
  a.Screen()->Hide();
  RunFor(0.4);
  EXPECT_TRUE(camera->MovementLocked());
  camera->SetMovementLocked(false);
  a.Show();
  RunFor(0.4);
  camera->SetMovementLocked(true);
  a.Screen()->Hide();
  RunFor(0.4);
  EXPECT_TRUE(camera->MovementLocked());
}

TEST_F(StackTest, ScreensOfAnUnloadedSceneLeaveTheStackButTheTypeStays) {
  Scene& other = engine->CreateScene("Other");
  Object* o = other.CreateObject("S", true);
  o->SetActive(false);
  auto& screen = o->AddComponent<test::TestScreen>();
  screen.Build();
  o->SetActive(true);
  Stack().Add(screen, E::Shop);
  engine->UnloadScene(other);
  Frames(2);
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  EXPECT_EQ(Stack().CurrentScreenType(), E::Shop);
}

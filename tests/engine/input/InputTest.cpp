// Input: frame separation of presses and releases, touch phases, keys and the wheel's stand-in drag.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

namespace {

struct InputFixture : testing::Test {
  ManualClock clock;
  Engine engine{clock};
  Input& input = engine.Service<Input>();
  void Frame() {
    clock.Advance(1.0 / 60);
    engine.Tick(false);
  }
  std::string Phases() {
    std::string s;
    for (auto& t : input.Touches()) s += std::to_string(t.id) + "BMSE"[static_cast<int>(t.phase)];
    return s;
  }
};

TEST_F(InputFixture, PressAndReleaseQueuedTogetherLandInDifferentFrames) {
  input.PointerDown(0, {10, 10});
  input.PointerUp(0, {10, 10});
  input.PointerDown(0, {20, 20});
  input.PointerUp(0, {20, 20});
  std::vector<std::string> frames;
  for (int i = 0; i < 6; ++i) {
    Frame();
    frames.push_back(Phases());
  }
  // Each ended touch stays listed for its frame and is gone in the next.
  EXPECT_EQ(frames, (std::vector<std::string>{"0B", "0E", "0B", "0E", "", ""}));
  EXPECT_FALSE(input.Pending());
}

TEST_F(InputFixture, MovesCoalesceAndAStillTouchIsStationary) {
  input.PointerDown(1, {0, 0});
  Frame();
  input.PointerMove(1, {5, 0});
  input.PointerMove(1, {9, 4});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.Touches()[0].delta, glm::vec2(9, 4));
  EXPECT_EQ(input.Touches()[0].startPosition, glm::vec2(0, 0));
  Frame();
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.Touches()[0].delta, glm::vec2(0, 0));
  // A second finger is listed beside the first.
  input.PointerDown(2, {50, 50});
  Frame();
  EXPECT_EQ(Phases(), "1S2B");
}

TEST_F(InputFixture, KeyDownLastsOneFrameEvenWhenReleasedAtOnce) {
  input.KeyDown(Key::A);
  input.KeyUp(Key::A);
  Frame();
  EXPECT_TRUE(input.BackPressed());
  EXPECT_TRUE(input.GetKey(Key::A));
  Frame();
  EXPECT_FALSE(input.BackPressed());
  EXPECT_FALSE(input.GetKey(Key::A));
  input.KeyDown(Key::Escape);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_FALSE(input.GetKeyDown(Key::A));
  EXPECT_EQ(input.Acceleration(), glm::vec3(0, 0, 0));
}

TEST_F(InputFixture, WheelIsAVerticalDragOverThreeFrames) {
  input.Wheel(1, {100, 500});
  input.Wheel(1, {100, 500});  // a second notch lengthens the same drag
  std::vector<std::string> frames;
  for (int i = 0; i < 4; ++i) {
    Frame();
    frames.push_back(Phases());
    if (i == 0) {
      EXPECT_EQ(input.WheelDelta(), 2);
    }
    if (i == 2) {
      EXPECT_EQ(input.Touches()[0].position, glm::vec2(100, 500 + 2 * Input::kWheelDragPixels));
    }
  }
  const std::string w = std::to_string(Input::kWheelPointer);
  EXPECT_EQ(frames, (std::vector<std::string>{w + "B", w + "M", w + "E", ""}));
}

}  // namespace

// The phone's back key is also the A key: while a text box takes the keyboard, only Escape goes back.
TEST_F(InputFixture, TheAKeyGoesBackOnlyWhileNoTextInputHasFocus) {
  Object* field = engine.CreateScene("Form").CreateObject("Field");
  auto backOn = [&](Key key) {
    input.KeyDown(key);
    Frame();
    const bool back = input.BackPressed();
    input.KeyUp(key);
    Frame();
    return back;
  };
  EXPECT_TRUE(backOn(Key::A));
  input.SetTextFocus(field);
  EXPECT_FALSE(backOn(Key::A));
  EXPECT_TRUE(backOn(Key::Escape));
  // Focus ends with its owner.
  engine.Destroy(*field);
  Frame();
  EXPECT_FALSE(input.HasTextFocus());
  EXPECT_TRUE(backOn(Key::A));
}

TEST_F(InputFixture, TypedTextKeepsItsOrderWithTheKeysAroundIt) {
  input.TypeText("h");
  input.KeyDown(Key::Backspace);
  input.KeyUp(Key::Backspace);
  input.TypeText("é");
  std::vector<std::string> frames;
  for (int i = 0; i < 3; ++i) {
    Frame();
    frames.push_back(input.TypedText() + (input.GetKeyDown(Key::Backspace) ? "<" : ""));
  }
  // Text after a key waits for a frame of its own, so a backspace never takes a letter typed after it.
  EXPECT_EQ(frames, (std::vector<std::string>{"h<", "", "é"}));
}

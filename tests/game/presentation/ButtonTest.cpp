// The game's button: its four modes, disabled presses, hold timers across presses, and feedback.
#include "PresentationFixture.h"
#include "presentation/buttons/Button.h"

using namespace bw;
using presentation::Button;
using Mode = Button::ButtonMode;

namespace {

struct ButtonTest : test::PresentationFixture {
  Button* button = nullptr;
  std::string log;
  PointerEventData data;
  Button& Make(Mode mode, bool enabled = true) {
    button = &hud->CreateChild("B", true)->AddComponent<Button>();
    button->SetMode(mode);
    button->SetEnabled(enabled);
    button->Action.Subscribe([this] { log += "a"; });
    button->ReleaseAction.Subscribe([this] { log += "r"; });
    button->DisabledAction.Subscribe([this] { log += "d"; });
    return *button;
  }
  // Steps: D down, U up, X exit, E enter; each followed by a frame.
  void Play(const std::string& steps) {
    for (char step : steps) {
      if (step == 'D') button->OnPointerDown(data);
      if (step == 'U') button->OnPointerUp(data);
      if (step == 'X') button->OnPointerExit(data);
      if (step == 'E') button->OnPointerEnter(data);
      Frames(1);
    }
  }
};

}  // namespace

TEST_F(ButtonTest, ModesFireWhereTheyShould) {
  struct Case {
    Mode mode;
    bool enabled;
    std::string steps, expected;
  };
  const Case cases[] = {
      {Mode::OnClick, true, "DU", "a"},
      {Mode::OnClick, true, "DXU", ""},    // released away
      {Mode::OnClick, true, "DXEU", "a"},  // came back
      {Mode::OnClick, false, "D", ""},     // disabled: waits for the release
      {Mode::OnClick, false, "DU", "d"},
      {Mode::OnDown, true, "DU", "a"},
      {Mode::OnDown, false, "D", "d"},
      {Mode::OnDownAndRelease, true, "DXEU", "arar"},  // again on every re-entry, release on every exit
      {Mode::OnHold, true, "DU", "a"},                 // released before the first delay: once, at release
  };
  for (auto& c : cases) {
    log.clear();
    Make(c.mode, c.enabled);
    Play(c.steps);
    EXPECT_EQ(log, c.expected) << static_cast<int>(c.mode) << " " << c.steps;
    engine->Destroy(button->GetObject());
    Frames(1);
  }
}

TEST_F(ButtonTest, AHoldRepeatsAndANewPressNeverInheritsTheOldTimers) {
  Make(Mode::OnHold);
  Play("D");
  RunFor(1.0);
  Play("U");
  // Fires at 0.5 s, about every 0.1 s after, and once more at the release.
  EXPECT_GE(log.size(), 6u);
  EXPECT_LE(log.size(), 8u);

  log.clear();
  Play("D");
  RunFor(0.3);
  Play("U");  // a short press: once at release
  Play("D");  // pressed again before the first press's delay would have run out
  RunFor(0.3);
  EXPECT_EQ(log, "a");  // the old hold start did not fire early
  RunFor(0.5);
  const size_t after = log.size();
  RunFor(0.5);
  // One chain: about five repeats in half a second, not ten.
  EXPECT_LE(log.size() - after, 6u);
  Play("U");
}

TEST_F(ButtonTest, DisablingDuringAPressReleasesItAndReportsOnce) {
  Make(Mode::OnDownAndRelease);
  int changes = 0;
  button->OnEnableChange.Subscribe([&] { ++changes; });
  button->SetEnabled(true);  // the present value: no notice
  EXPECT_EQ(changes, 0);
  Play("D");
  button->SetEnabled(false);
  EXPECT_EQ(log, "ar");
  EXPECT_EQ(changes, 1);
  Play("U");  // the press is over: nothing more
  EXPECT_EQ(log, "ar");
  button->SetEnabled(true);
  Play("D");
  button->GetObject().SetActive(false);  // switching the object off ends the press too
  EXPECT_EQ(log, "arar");
}

TEST_F(ButtonTest, TintFeedbackStoresAColourForALaterPress) {
  Make(Mode::OnClick);
  auto& image = button->GetObject().AddComponent<Image>();
  auto tint = std::make_unique<presentation::GraphicTintFeedback>();
  tint->SetGraphic(&image);
  auto* feedback = tint.get();
  button->ButtonFeedback().push_back(std::move(tint));
  feedback->SetAsNormal(*engine);
  feedback->SetPressedColor(Color{1, 0, 0, 1});
  EXPECT_EQ(image.GetColor(), (Color{1, 1, 1, 1}));  // shows normal: nothing visible changes yet
  Play("D");
  RunFor(0.2);
  EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 1}));
  Play("U");
  RunFor(0.2);
  EXPECT_EQ(image.GetColor(), (Color{1, 1, 1, 1}));
}

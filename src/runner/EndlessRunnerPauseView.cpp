// The pause screen and its opener.
#include "runner/EndlessRunnerPauseView.h"

#include "runner/EndlessRunnerController.h"

namespace bw {

// Opens the pause screen on the controller's pause event and calls PauseGame once it has hidden.
// Initialize needs the visit's controller to exist already, since without one nothing is
// subscribed.
BW_COMPONENT(EndlessRunnerPauseView, "EndlessRunnerPauseView");
BW_COMPONENT(EndlessRunnerPauseScreen, "EndlessRunnerPauseScreen");

void EndlessRunnerPauseView::Initialize(EndlessRunnerSettings& settings) {
  _endlessRunnerSettings = &settings;
  InitializeOffStack();
  if (EndlessRunnerController* controller = settings.Controller())
    controller->OnPauseGame.Subscribe(*this, [this] { ShowScreen(); });
}

void EndlessRunnerPauseView::InitializeScreen(EndlessRunnerPauseScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
}

void EndlessRunnerPauseScreen::Setup(EndlessRunnerPauseView& context) { _endlessRunnerSettings = context.Settings(); }

void EndlessRunnerPauseScreen::Hide() {
  EndlessRunnerSettings* settings = _endlessRunnerSettings;
  // The controller is looked up when the panel has gone, not when hiding starts, so one disposed
  // of during the animation is found as null and skipped.
  HideThen([settings] {
    if (EndlessRunnerController* controller = settings ? settings->Controller() : nullptr) controller->PauseGame();
  });
}

}  // namespace bw

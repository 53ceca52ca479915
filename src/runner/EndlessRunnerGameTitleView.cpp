// Showing the title before and after every run.
#include "runner/EndlessRunnerGameTitleView.h"

#include "runner/EndlessRunnerController.h"

namespace bw {

// Opens a title screen as soon as it is initialized and another whenever the controller reports
// the end of a run, handing each one this view as its way to settings, controller and host.
BW_COMPONENT(EndlessRunnerGameTitleView, "EndlessRunnerGameTitleView");

void EndlessRunnerGameTitleView::Initialize(EndlessRunnerSettings& settings, IEndlessRunnerHost& host) {
  _endlessRunnerSettings = &settings;
  _host = &host;
  InitializeOffStack();
  Show();
  // Without a controller nothing subscribes, so the settings must be set up before this.
  if (EndlessRunnerController* controller = Controller()) controller->OnEndGame.Subscribe(*this, [this] { Show(); });
}

EndlessRunnerController* EndlessRunnerGameTitleView::Controller() const {
  return _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
}

void EndlessRunnerGameTitleView::Show() { ShowScreen(); }

void EndlessRunnerGameTitleView::InitializeScreen(EndlessRunnerGameTitleScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
}

}  // namespace bw

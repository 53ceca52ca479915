// The back key and the quit confirmation.
#include "presentation/backkey/CloseApplicationView.h"

#include "engine/input/Input.h"
#include "presentation/tooltip/ActionFailedTooltip.h"

namespace bw {

// Sends a press of the back key to the current screen, or opens the quit confirmation when there
// is none. CloseApplicationView polls the key in Update and shows its CloseApplicationScreen,
// whose CloseApplication action asks the engine to quit.
BW_COMPONENT(CloseApplicationScreen, "CloseApplicationScreen");
BW_COMPONENT(CloseApplicationView, "CloseApplicationView");

void CloseApplicationScreen::Describe(Fields& fields) {
  PopupScreen::Describe(fields);
  fields.Action("CloseApplication", [this] { CloseApplication(); });
}

void CloseApplicationScreen::Setup(CloseApplicationView& context) { SetContext(context, context); }

void CloseApplicationScreen::CloseApplication() { GetEngine().RequestQuit(); }

void CloseApplicationView::Describe(Fields& fields) {
  View::Describe(fields);
  fields.Required("_actionFailedTooltip", _actionFailedTooltip);
}

void CloseApplicationView::InitializeScreen(CloseApplicationScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
}

void CloseApplicationView::Show() {
  // The screen may not have been created yet, so showing waits for that, and only a Show that
  // succeeds is reported to OnScreenShow.
  ExecuteWhenScreenIsCreate([this] {
    if (Screen() && Screen()->Show()) OnScreenShow();
  });
}

void CloseApplicationView::OnScreenShow() { OnScreenShown(ViewManager::EScreen::CloseApplication); }

void CloseApplicationView::Update() {
  if (!GetEngine().Service<Input>().BackPressed()) return;
  auto& stack = GetEngine().Service<ViewManager>();
  if (ScreenBehaviour* top = stack.CurrentScreen()) {
    // A popup still springing open is left alone, without a warning.
    if (!top->IsFullyVisible()) return;
    // A false Back means the screen refused to close. The press is used up either way and does not
    // go on to the quit confirmation.
    if (!top->Back() && _actionFailedTooltip) _actionFailedTooltip->ShowCannotCloseScreen();
    return;
  }
  // While the confirmation is still hiding the key does nothing.
  if (!HasScreen()) Show();
}

}  // namespace bw

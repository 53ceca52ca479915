// The support hub.
#include "services/support/SupportView.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "services/support/SupportBugReportView.h"
#include "services/support/SupportQuestionView.h"

namespace bw {

// Runs the support hub and tracks the form opened over it. The screen's buttons call the view,
// which shows the chosen form, hides the hub's close button and listens for that form's OnHide.
// When the form hides, the listener is dropped and the close button returns.
BW_COMPONENT(SupportScreen, "SupportScreen");
BW_COMPONENT(SupportView, "SupportView");

void SupportScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_closeButton", _closeButton);
  f.Action("ShowSupportQuestionMenu", [this] { ShowSupportQuestionMenu(); });
  f.Action("ShowReportBugMenu", [this] { ShowReportBugMenu(); });
}

void SupportScreen::ShowSupportQuestionMenu() {
  if (auto* view = _context.Get()) view->ShowQuestionScreen();
}

void SupportScreen::ShowReportBugMenu() {
  if (auto* view = _context.Get()) view->ShowBugReportScreen();
}

void SupportScreen::HideSupportMenu() {
  // The flag outlives this call: if the opening animation is still running, OnShowAnimationEnd
  // reads it and hides the button again.
  _menuHidden = true;
  if (_closeButton) _closeButton->SetActive(false);
}

void SupportScreen::OnShowAnimationEnd() {
  if (_menuHidden && _closeButton) _closeButton->SetActive(false);
}

void SupportScreen::ShowSupportMenu() {
  _menuHidden = false;
  // The flag is cleared even when the hub is not visible, so the next opening is not treated as
  // covered by a form.
  if (!_closeButton || !IsVisible()) return;
  // The scale is zeroed before the button is activated, so it grows from nothing instead of
  // appearing at full size first.
  _closeButton->SetLocalScale({0, 0});
  _closeButton->SetActive(true);
  GetEngine().Service<Tweens>().Scale(*_closeButton, 1.f, 0.2f).SetEase(Ease::OutBack);
}

void SupportView::Describe(Fields& f) {
  View<SupportScreen>::Describe(f);
  f.Required("_supportQuestionView", _supportQuestionView);
  f.Required("_supportBugReportView", _supportBugReportView);
  f.Action("Show", [this] { Show(); });
}

void SupportView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::Settings_Support, false);
  });
}

void SupportView::InitializeScreen(SupportScreen& screen) {
  View<SupportScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void SupportView::ShowQuestionScreen() {
  SupportQuestionView& view = *_supportQuestionView;
  view.Show();
  // Queued after the form's own Show, so the form has been asked to open before the hub reacts to
  // it.
  view.ExecuteWhenScreenIsCreate([this, &view] {
    if (auto* screen = view.Screen()) OpenedOver(*screen);
  });
}

void SupportView::ShowBugReportScreen() {
  SupportBugReportView& view = *_supportBugReportView;
  view.Show();
  view.ExecuteWhenScreenIsCreate([this, &view] {
    if (auto* screen = view.Screen()) OpenedOver(*screen);
  });
}

void SupportView::OpenedOver(ScreenBehaviour& panel) {
  // The previous form's listener goes first; otherwise its late hide would bring the close button
  // back while the new form is open.
  _currentPanelHide.Remove();
  _currentPanel.Reset(&panel);
  if (auto* screen = Screen()) screen->HideSupportMenu();
  _currentPanelHide = panel.OnHide.Subscribe(*this, [this] { CurrentPanel_OnHide(); });
}

void SupportView::CurrentPanel_OnHide() {
  _currentPanelHide.Remove();
  _currentPanel.Reset();
  if (auto* screen = Screen()) screen->ShowSupportMenu();
}

}  // namespace bw

// The question form.
#include "services/support/SupportQuestionView.h"

#include "services/support/SupportHelper.h"
#include "services/support/SupportView.h"

namespace bw {

// Opens the question form and sends what was typed through SupportHelper. The view waits for its
// screen, hands itself over in InitializeScreen, and the screen later reaches the hub through that
// handle. The link only forwards its Show to the view.
BW_COMPONENT(SupportQuestionScreen, "SupportQuestionScreen");
BW_COMPONENT(SupportQuestionView, "SupportQuestionView");
BW_COMPONENT(SupportQuestionLink, "SupportQuestionLink");

void SupportQuestionScreen::Describe(Fields& f) {
  SupportFormScreen::Describe(f);
  f.Action("SendQuestion", [this] { SendQuestion(); });
}

SupportView* SupportQuestionScreen::Hub() const { return _context ? _context->GetSupportView() : nullptr; }

void SupportQuestionScreen::SendQuestion() {
  // The loading check keeps a second tap from sending the same question while the first is under
  // way.
  if (!IsFullyVisible() || !CanSend() || SendingPanel().IsLoadingVisible()) return;
  const std::string body = "email: " + EmailInputField().Value() + "\n\n" + ContentInputField().Value();
  // The overlay goes up first because SendReport can answer false before it returns, and OnSent
  // ends what StartSending began.
  StartSending();
  SupportHelper::SendReport(GetEngine(), "Question or sugestion", body, "Question", [self = Self()](bool ok) {
    if (self) self->OnSent(ok);
  });
}

void SupportQuestionView::Describe(Fields& f) {
  View<SupportQuestionScreen>::Describe(f);
  f("_supportView", _supportView);
  f.Action("Show", [this] { Show(); });
}

void SupportQuestionView::Show() {
  // The view reports the screen as shown only when the screen's own Show accepted.
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::Support_Question);
  });
}

void SupportQuestionView::InitializeScreen(SupportQuestionScreen& screen) {
  View<SupportQuestionScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void SupportQuestionLink::Describe(Fields& f) { f.Required("_view", _view); }

void SupportQuestionLink::Show() { _view->Show(); }

}  // namespace bw

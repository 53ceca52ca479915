// The bug report.
#include "services/support/SupportBugReportView.h"

#include "services/support/SupportHelper.h"
#include "services/support/SupportView.h"

namespace bw {

// Adds the sending to the shared support form: the action builds one text from the two fields,
// passes it to SupportHelper and gives the result to OnSent. The view holds the support view,
// which the base form reaches through Hub to close it after a successful send.
BW_COMPONENT(SupportBugReportScreen, "SupportBugReportScreen");
BW_COMPONENT(SupportBugReportView, "SupportBugReportView");

void SupportBugReportScreen::Describe(Fields& f) {
  SupportFormScreen::Describe(f);
  f.Action("SendBugReport", [this] { SendBugReport(); });
}

SupportView* SupportBugReportScreen::Hub() const { return _context ? _context->GetSupportView() : nullptr; }

void SupportBugReportScreen::SendBugReport() {
  // The loading check keeps a second press from sending the report again while the first is on its
  // way.
  if (!IsFullyVisible() || !CanSend() || SendingPanel().IsLoadingVisible()) return;
  StartSending();
  const std::string body = "email: " + EmailInputField().Value() + "\n\n" + "\n" + ContentInputField().Value();
  // The routine belongs to the game, not the form, so a form closed mid-send never cuts the pump short.
  SupportHelper::SendBugReport(GetEngine(), body, [self = Self()](bool ok) {
    // The form may be gone when the answer comes; the result is then dropped.
    if (self) self->OnSent(ok);
  });
}

void SupportBugReportView::Describe(Fields& f) {
  View<SupportBugReportScreen>::Describe(f);
  f("_supportView", _supportView);
  f.Action("Show", [this] { Show(); });
}

void SupportBugReportView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show())
      OnScreenShown(ViewManager::EScreen::Support_ReportBug, false);
  });
}

void SupportBugReportView::InitializeScreen(SupportBugReportScreen& screen) {
  View<SupportBugReportScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

}  // namespace bw

// The support hub, opened from the settings: it offers the question form and the bug report, and hides its own
// close button while one of them is open over it.
#pragma once
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class SupportView;
class SupportQuestionView;
class SupportBugReportView;

class SupportScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(SupportView& context) { _context.Reset(&context); }
  void ShowSupportQuestionMenu();
  void ShowReportBugMenu();
  void HideSupportMenu();
  void ShowSupportMenu();

 protected:
  // A form opened before the hub finished opening keeps the close button away.
  void OnShowAnimationEnd() override;

 private:
  Ref<Object> _closeButton;
  Handle<SupportView> _context;
  bool _menuHidden = false;
};

class SupportView : public View<SupportScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  void ShowQuestionScreen();
  void ShowBugReportScreen();
  ScreenBehaviour* CurrentPanel() const { return _currentPanel.Get(); }

 protected:
  void InitializeScreen(SupportScreen& screen) override;

 private:
  void OpenedOver(ScreenBehaviour& panel);
  void CurrentPanel_OnHide();

  Ref<SupportQuestionView> _supportQuestionView;
  Ref<SupportBugReportView> _supportBugReportView;
  Handle<ScreenBehaviour> _currentPanel;
  Subscription _currentPanelHide;
};

}  // namespace bw

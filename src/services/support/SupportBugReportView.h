// The bug report: an e-mail line and a description, sent with a zip of the player's saves.
#pragma once
#include "engine/routines/Routine.h"
#include "presentation/screens/View.h"
#include "services/support/SupportFormScreen.h"

namespace bw {

class SupportBugReportView;

class SupportBugReportScreen : public SupportFormScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(SupportBugReportView& context) { _context.Reset(&context); }
  void SendBugReport();

 protected:
  SupportView* Hub() const override;

 private:
  Handle<SupportBugReportView> _context;
};

class SupportBugReportView : public View<SupportBugReportScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  SupportView* GetSupportView() const { return _supportView.Get(); }

 protected:
  void InitializeScreen(SupportBugReportScreen& screen) override;

 private:
  Ref<SupportView> _supportView;
};

}  // namespace bw

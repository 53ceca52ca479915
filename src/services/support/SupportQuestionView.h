// The question form: an e-mail line and a message, sent as a question; it holds the world camera while open.
// The rating's dislike follow-up opens it too, through SupportQuestionLink.
#pragma once
#include "monetisation/rateus/RateUsFollowUps.h"
#include "presentation/screens/View.h"
#include "services/support/SupportFormScreen.h"

namespace bw {

class SupportQuestionView;

class SupportQuestionScreen : public SupportFormScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(SupportQuestionView& context) { _context.Reset(&context); }
  void SendQuestion();

 protected:
  SupportView* Hub() const override;

 private:
  Handle<SupportQuestionView> _context;
};

class SupportQuestionView : public View<SupportQuestionScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  SupportView* GetSupportView() const { return _supportView.Get(); }

 protected:
  void InitializeScreen(SupportQuestionScreen& screen) override;

 private:
  Ref<SupportView> _supportView;
};

// Lets a feature below the support screens open the question form.
class SupportQuestionLink : public SupportQuestionOpener {
 public:
  void Describe(Fields& f) override;
  void Show() override;

 private:
  Ref<SupportQuestionView> _view;
};

}  // namespace bw

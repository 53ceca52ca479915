// The two popups that follow an answer to the rating question: after a like, a thank-you that starts the store's
// review as it opens; after a dislike, an offer to write to us or to rate anyway.
#pragma once
#include "engine/assets/Asset.h"
#include "monetisation/rateus/RateUsModule.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class RateUsLikeView;
class RateUsDislikeView;

// Where the question form of the support screens plugs in; a game without it offers no write-us button.
class SupportQuestionOpener : public UiBehaviour {
 public:
  virtual void Show() = 0;
};

class RateUsLikeScreen : public PopupScreen {
 public:
  void Setup(RateUsLikeView& context) { _context.Reset(&context); }
  bool Show() override;

 private:
  Handle<RateUsLikeView> _context;
};

class RateUsLikeView : public View<RateUsLikeScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  RateUsModule* GetRateUsModule() const { return _rateUsModule.Get(); }

 protected:
  void InitializeScreen(RateUsLikeScreen& screen) override;

 private:
  AssetRef<RateUsModule> _rateUsModule;
};

class RateUsDislikeScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(RateUsDislikeView& context);
  void OpenSupportMenu();
  void RateUs();

 private:
  Ref<Object> _writeUsButton;
  Handle<RateUsDislikeView> _context;
  Subscription _afterHide;
};

class RateUsDislikeView : public View<RateUsDislikeScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  RateUsModule* GetRateUsModule() const { return _rateUsModule.Get(); }
  SupportQuestionOpener* GetSupportQuestionView() const { return _supportQuestionView.Get(); }

 protected:
  void InitializeScreen(RateUsDislikeScreen& screen) override;

 private:
  AssetRef<RateUsModule> _rateUsModule;
  Ref<SupportQuestionOpener> _supportQuestionView;
};

}  // namespace bw

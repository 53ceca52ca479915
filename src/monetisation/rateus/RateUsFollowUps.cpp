// The follow-ups' openings: the like one asks the store for a review, the dislike one hands on after its hide.
#include "monetisation/rateus/RateUsFollowUps.h"

#include "engine/scene/Object.h"

namespace bw {

// Runs what follows the player's answer to the rating question. Each view waits for its screen,
// and hands itself over as context when the screen is initialised, because the screens reach the
// rate-us module through their view. The like popup requests the review as soon as it has opened.
// The dislike popup instead turns a button press into a subscription on its own hide, then hides,
// so that the next step starts on an empty stage.
BW_COMPONENT(RateUsLikeScreen, "RateUsLikeScreen");
BW_COMPONENT(RateUsLikeView, "RateUsLikeView");
BW_COMPONENT(RateUsDislikeScreen, "RateUsDislikeScreen");
BW_COMPONENT(RateUsDislikeView, "RateUsDislikeView");

bool RateUsLikeScreen::Show() {
  // A popup that refuses to open must not start a review, so the base answers first.
  if (!PopupScreen::Show()) return false;
  RateUsModule* module = _context ? _context->GetRateUsModule() : nullptr;
  // False lets the in-app review go first; the controller itself turns to the store page when it
  // cannot use one.
  if (auto* controller = module ? module->Controller() : nullptr) controller->RateUs(false);
  return true;
}

void RateUsLikeView::Describe(Fields& f) {
  View<RateUsLikeScreen>::Describe(f);
  f("_rateUsModule", _rateUsModule);
}

void RateUsLikeView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (Screen() && Screen()->Show()) OnScreenShown(ViewManager::EScreen::RateUs_Like);
  });
}

void RateUsLikeView::InitializeScreen(RateUsLikeScreen& screen) {
  View<RateUsLikeScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void RateUsDislikeScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_writeUsButton", _writeUsButton);
  f.Action("OpenSupportMenu", [this] { OpenSupportMenu(); });
  f.Action("RateUs", [this] { RateUs(); });
}

void RateUsDislikeScreen::Setup(RateUsDislikeView& context) {
  _context.Reset(&context);
  // Without the question form there is nothing to write in.
  if (_writeUsButton && !context.GetSupportQuestionView()) {
    // Taken out of the button list as well as switched off, so code that goes through the list no
    // longer touches it.
    std::erase_if(_buttons, [this](auto& button) { return button.Get() == _writeUsButton.Get(); });
    _writeUsButton->SetActive(false);
  }
}

void RateUsDislikeScreen::OpenSupportMenu() {
  // A press counts only while the popup is fully visible, so a later one during the hide cannot
  // change the follow-up.
  if (!IsFullyVisible()) return;
  Handle<SupportQuestionOpener> form(_context ? _context->GetSupportQuestionView() : nullptr);
  // Subscribed before Hide is called, so the event cannot pass unheard.
  _afterHide = OnHide.Subscribe(*this, [form] {
    if (form) form->Show();
  });
  Hide();
}

void RateUsDislikeScreen::RateUs() {
  if (!IsFullyVisible()) return;
  RateUsModule* module = _context ? _context->GetRateUsModule() : nullptr;
  // The callback carries its own reference to the module and needs neither the view nor the
  // context when it runs.
  AssetRef<RateUsModule> rateUs;
  rateUs.Set(module);
  // The store page opens once this popup has gone.
  _afterHide = OnHide.Subscribe(*this, [rateUs] {
    // True skips the in-app review and goes straight to the store page.
    if (auto* controller = rateUs ? rateUs->Controller() : nullptr) controller->RateUs(true);
  });
  Hide();
}

void RateUsDislikeView::Describe(Fields& f) {
  View<RateUsDislikeScreen>::Describe(f);
  f("_rateUsModule", _rateUsModule);
  f("_supportQuestionView", _supportQuestionView);
}

void RateUsDislikeView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (Screen() && Screen()->Show()) OnScreenShown(ViewManager::EScreen::RateUs_Dislike);
  });
}

void RateUsDislikeView::InitializeScreen(RateUsDislikeScreen& screen) {
  View<RateUsDislikeScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

}  // namespace bw

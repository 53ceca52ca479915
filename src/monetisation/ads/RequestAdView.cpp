// The ad request popup.
#include "monetisation/ads/RequestAdView.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

// Runs the popup that covers the game while a rewarded ad is awaited. RequestAdView brings up the
// screen and mutes the game audio until the popup has finished hiding. RequestAdScreen tracks the
// request and the failure with one flag each: Show starts the first, StartAdRequest leads to the
// countdown, and then either Hide closes the popup or ShowRequestFail swaps in the failure panel,
// which HideRequestFail closes. The flags change at once while the animations follow, so repeated
// calls are turned away early.
BW_COMPONENT(RequestAdScreen, "RequestAdScreen");
BW_COMPONENT(RequestAdView, "RequestAdView");

void RequestAdView::Describe(Fields& fields) {
  View::Describe(fields);
  fields.Required("_adView", _adView);
}

void RequestAdView::InitializeScreen(RequestAdScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
  SetSendHideEnd(false);
}

void RequestAdView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    // The screen's Show answers false while a request is already visible, so a repeated call
    // neither mutes nor announces the screen again.
    if (!Screen() || !Screen()->Show()) return;
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->SetMute(true);
    OnScreenShown(ViewManager::EScreen::RequestAd);
  });
}

void RequestAdView::HideEnd() {
  View::HideEnd();
  // Undoes the mute from Show, and only after the base class has handled the end of hiding.
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->SetMute(false);
}

void RequestAdScreen::Describe(Fields& fields) {
  fields.Required("_requestingAdPanel", _requestingAdPanel);
  fields.Required("_overlayImage", _overlayImage);
  fields.Required("_timeoutText", _timeoutText);
  fields.Required("_requestAdFailPanel", _requestAdFailPanel);
  fields.Required("_contentPanel", _contentPanel);
  fields.Required("_failMessageTextLocalize", _failMessageTextLocalize);
  fields.Required("_confirmButton", _confirmButton);
  fields.Action("HideRequestFail", [this] { HideRequestFail(); });
}

void RequestAdScreen::Setup(RequestAdView& context) {
  _contextOwner.Reset(&context);
  _context = &context;
}

// The raw pointer is handed out only while the handle still finds its owner, so a destroyed view
// gives null instead of a dangling pointer.
RequestAdView* RequestAdScreen::View() const { return _contextOwner ? _context : nullptr; }

bool RequestAdScreen::Show() {
  if (_isLoadingVisible) return false;
  SetFullyVisible(true);
  _isLoadingVisible = true;
  // Both ways of hiding fade the overlay to 0, so its opacity has to be restored for each showing.
  _overlayImage->SetAlpha(0.8f);
  _overlayImage->GetObject().SetActive(true);
  // Hide shrinks this panel to nothing; without the reset a second request would show an invisible
  // panel.
  _requestingAdPanel->SetLocalScale({1, 1});
  _requestingAdPanel->SetActive(true);
  _timeoutText->GetObject().SetActive(false);
  OnShow.Raise();
  return true;
}

bool RequestAdScreen::Back() {
  // The failure is tested first, so back dismisses it before any request is asked to end.
  if (_isFailVisible) {
    HideRequestFail();
    return true;
  }
  AdView* ad = View() ? View()->GetAdView() : nullptr;
  if (!_isLoadingVisible || !ad) return false;
  ad->Back();
  return true;
}

void RequestAdScreen::StartAdRequest() {
  // Stopping the old routine makes a repeated call restart the 5 s wait instead of running two.
  _updateTimeoutRoutine.Stop();
  _updateTimeoutRoutine = GetEngine().Service<Routines>().Delay(GetObject(), 5, [this] { StartTimeout(); });
}

void RequestAdScreen::StartTimeout() {
  _timeoutText->GetObject().SetActive(true);
  AdView* ad = View() ? View()->GetAdView() : nullptr;
  // Without an AdView the limit is 30: a countdown started at time 100 stops polling once the time
  // has passed 130.
  _timeoutEnd = GetEngine().GetTime().time + (ad ? ad->TimeoutDuration() : 30);
  _updateTimeoutRoutine = GetEngine().Service<Routines>().Every(GetObject(), 0.1, [this] {
    if (GetEngine().GetTime().time > _timeoutEnd) {
      _updateTimeoutRoutine.Stop();
      return;
    }
    UpdateTimeout();
  });
}

void RequestAdScreen::UpdateTimeout() {
  AdView* ad = View() ? View()->GetAdView() : nullptr;
  // A missing AdView counts as no time left, so the countdown ends on its first tick.
  const float t = ad ? ad->TimeLeft() : 0;
  if (t > 0) {
    _timeoutText->SetText(BigNumbersHelper::FormatAsTime(t, true, "{0:0.#}", "s", "m", "h", "d"));
  } else {
    EndTimeout();
  }
}

void RequestAdScreen::EndTimeout() {
  _timeoutText->GetObject().SetActive(false);
  _updateTimeoutRoutine.Stop();
}

void RequestAdScreen::ShowRequestFail(const std::string& failMessageTerm) {
  if (_isLoadingVisible) {
    // Clearing the flag turns a later Hide() into a no-op, so it cannot take the overlay away from
    // under the failure panel.
    _isLoadingVisible = false;
    _requestingAdPanel->SetActive(false);
  }
  _failTerm = failMessageTerm;
  _failMessageTextLocalize->SetTerm(failMessageTerm);
  if (_isFailVisible) return;  // only the text changes
  _isFailVisible = true;
  _overlayImage->SetAlpha(0.8f);
  _overlayImage->GetObject().SetActive(true);
  // Full width but no height, so that the panel unfolds vertically.
  _contentPanel->SetLocalScale({1, 0});
  // Hidden until the panel has opened: 0.3 s of unfolding, then 0.2 s for the button to pop, so it
  // has full size after about 0.5 s.
  _confirmButton->SetActive(false);
  _requestAdFailPanel->SetActive(true);
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayWarningSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  auto popButton = [this] {
    _confirmButton->SetLocalScale({0, 0});
    _confirmButton->SetActive(true);
    GetEngine().Service<Tweens>().Scale(*_confirmButton, 1.f, 0.2f).SetEase(Ease::OutBack);
  };
  if (_contentPanel) {
    tweens.Scale(*_contentPanel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete(popButton);
  } else {
    popButton();
  }
}

void RequestAdScreen::HideRequestFail() {
  if (!_isFailVisible) return;
  // Cleared before the animation, so a second press during the 0.3 s of closing does nothing.
  _isFailVisible = false;
  SetFullyVisible(false);
  ContextHideStart();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Fade(*_overlayImage, 0.f, 0.3f);
  // Runs once the closing animation is over; switching the objects off sooner would cut it short.
  auto finish = [this] {
    _overlayImage->GetObject().SetActive(false);
    _requestAdFailPanel->SetActive(false);
    OnHide.Raise();
    ContextHideEnd();
  };
  if (_contentPanel) {
    tweens.Scale(*_contentPanel, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete(finish);
  } else {
    GetEngine().Service<Routines>().Delay(GetObject(), 0.3, finish);
  }
}

void RequestAdScreen::Hide() {
  // Covers both a popup that was never shown and one whose request has already turned into a
  // failure.
  if (!_isLoadingVisible) return;
  SetFullyVisible(false);
  _isLoadingVisible = false;
  ContextHideStart();
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Fade(*_overlayImage, 0.f, 0.05f);
  // Waits for the 0.05 s shrink, much shorter than the 0.3 s used to close a failure.
  auto finish = [this] {
    _requestingAdPanel->SetActive(false);
    _overlayImage->GetObject().SetActive(false);
    OnHide.Raise();
    ContextHideEnd();
  };
  if (_requestingAdPanel) {
    tweens.Scale(*_requestingAdPanel, 0.f, 0.05f).OnComplete(finish);
  } else {
    GetEngine().Service<Routines>().Delay(GetObject(), 0.05, finish);
  }
}

}  // namespace bw

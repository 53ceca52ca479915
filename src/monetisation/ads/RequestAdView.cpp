// The ad request popup.
#include "monetisation/ads/RequestAdView.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdView.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

BW_COMPONENT(RequestAdScreen, "RequestAdScreen");
BW_COMPONENT(RequestAdView, "RequestAdView");

void RequestAdView::Describe(Fields& fields) {
  View::Describe(fields);
  fields("_adView", _adView);
}

void RequestAdView::InitializeScreen(RequestAdScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
  SetSendHideEnd(false);
}

void RequestAdView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (!Screen() || !Screen()->Show()) return;
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->SetMute(true);
    OnScreenShown(ViewManager::EScreen::RequestAd);
  });
}

void RequestAdView::HideEnd() {
  View::HideEnd();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->SetMute(false);
}

void RequestAdScreen::Describe(Fields& fields) {
  fields("_requestingAdPanel", _requestingAdPanel);
  fields("_overlayImage", _overlayImage);
  fields("_timeoutText", _timeoutText);
  fields("_requestAdFailPanel", _requestAdFailPanel);
  fields("_contentPanel", _contentPanel);
  fields("_failMessageTextLocalize", _failMessageTextLocalize);
  fields("_confirmButton", _confirmButton);
  fields.Action("HideRequestFail", [this] { HideRequestFail(); });
}

void RequestAdScreen::Setup(RequestAdView& context) {
  _contextOwner.Reset(&context);
  _context = &context;
}

RequestAdView* RequestAdScreen::View() const { return _contextOwner ? _context : nullptr; }

bool RequestAdScreen::Show() {
  if (_isLoadingVisible) return false;
  SetFullyVisible(true);
  _isLoadingVisible = true;
  if (_overlayImage) {
    _overlayImage->SetAlpha(0.8f);
    _overlayImage->GetObject().SetActive(true);
  }
  if (_requestingAdPanel) {
    _requestingAdPanel->SetLocalScale({1, 1});
    _requestingAdPanel->SetActive(true);
  }
  if (_timeoutText) _timeoutText->GetObject().SetActive(false);
  OnShow.Raise();
  return true;
}

bool RequestAdScreen::Back() {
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
  _updateTimeoutRoutine.Stop();
  _updateTimeoutRoutine = GetEngine().Service<Routines>().Delay(GetObject(), 5, [this] { StartTimeout(); });
}

void RequestAdScreen::StartTimeout() {
  if (_timeoutText) _timeoutText->GetObject().SetActive(true);
  AdView* ad = View() ? View()->GetAdView() : nullptr;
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
  const float t = ad ? ad->TimeLeft() : 0;
  if (t > 0) {
    if (_timeoutText) _timeoutText->SetText(BigNumbersHelper::FormatAsTime(t, true, "{0:0.#}", "s", "m", "h", "d"));
  } else {
    EndTimeout();
  }
}

void RequestAdScreen::EndTimeout() {
  if (_timeoutText) _timeoutText->GetObject().SetActive(false);
  _updateTimeoutRoutine.Stop();
}

void RequestAdScreen::ShowRequestFail(const std::string& failMessageTerm) {
  if (_isLoadingVisible) {
    _isLoadingVisible = false;
    if (_requestingAdPanel) _requestingAdPanel->SetActive(false);
  }
  _failTerm = failMessageTerm;
  if (_failMessageTextLocalize) _failMessageTextLocalize->SetTerm(failMessageTerm);
  if (_isFailVisible) return;  // only the text changes
  _isFailVisible = true;
  if (_overlayImage) {
    _overlayImage->SetAlpha(0.8f);
    _overlayImage->GetObject().SetActive(true);
  }
  if (_contentPanel) _contentPanel->SetLocalScale({1, 0});
  if (_confirmButton) _confirmButton->SetActive(false);
  if (_requestAdFailPanel) _requestAdFailPanel->SetActive(true);
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayWarningSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  auto popButton = [this] {
    if (!_confirmButton) return;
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
  _isFailVisible = false;
  SetFullyVisible(false);
  ContextHideStart();
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  if (_overlayImage) tweens.Fade(*_overlayImage, 0.f, 0.3f);
  auto finish = [this] {
    if (_overlayImage) _overlayImage->GetObject().SetActive(false);
    if (_requestAdFailPanel) _requestAdFailPanel->SetActive(false);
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
  if (!_isLoadingVisible) return;
  SetFullyVisible(false);
  _isLoadingVisible = false;
  ContextHideStart();
  auto& tweens = GetEngine().Service<Tweens>();
  if (_overlayImage) tweens.Fade(*_overlayImage, 0.f, 0.05f);
  auto finish = [this] {
    if (_requestingAdPanel) _requestingAdPanel->SetActive(false);
    if (_overlayImage) _overlayImage->GetObject().SetActive(false);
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

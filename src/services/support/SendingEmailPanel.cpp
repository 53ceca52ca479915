// The sending overlay and the failure panel of a support form.
#include "services/support/SendingEmailPanel.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

// Runs two panels over one shared overlay, with a flag for each that turns repeated calls into
// no-ops. Show puts up the sending panel; from there Hide shrinks it away and calls back, or
// ShowRequestFail swaps it for the failure panel, which HideRequestFail closes. Both hiding
// methods switch the objects off only when the shrink completes, so that it can be seen.
BW_COMPONENT(SendingEmailPanel, "SendingEmailPanel");

namespace {
constexpr float kOverlayAlpha = 0.8f;
}

void SendingEmailPanel::Describe(Fields& f) {
  f.Required("_sendingMailPanel", _sendingMailPanel);
  f.Required("_overlayImage", _overlayImage);
  f.Required("_sendMailFailPanel", _sendMailFailPanel);
  f.Required("_contentPanel", _contentPanel);
  f.Required("_confirmButton", _confirmButton);
  f.Action("HideRequestFail", [this] { HideRequestFail(); });
}

void SendingEmailPanel::Awake() {
  // Everything starts hidden, to match the two flags, which begin as false.
  _sendingMailPanel->SetActive(false);
  _sendMailFailPanel->SetActive(false);
  _overlayImage->GetObject().SetActive(false);
}

void SendingEmailPanel::Show() {
  if (_isLoadingVisible) return;
  _isLoadingVisible = true;
  // Ends a fade left from an earlier hide, which would otherwise pull the alpha set below back
  // towards zero.
  GetEngine().Service<Tweens>().Kill(_overlayImage.Get());
  _overlayImage->SetAlpha(kOverlayAlpha);
  _overlayImage->GetObject().SetActive(true);
  // Hide leaves this panel at scale 0, so without the reset a second send would show the overlay
  // alone.
  _sendingMailPanel->SetLocalScale({1, 1});
  _sendingMailPanel->SetActive(true);
}

void SendingEmailPanel::ShowRequestFail() {
  if (_isLoadingVisible) {
    // Clearing the flag lets the form send again; the sending panel goes at once, without the
    // shrink.
    _isLoadingVisible = false;
    _sendingMailPanel->SetActive(false);
  }
  if (_isFailVisible) return;
  _isFailVisible = true;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayWarningSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(_overlayImage.Get());
  _overlayImage->SetAlpha(kOverlayAlpha);
  _overlayImage->GetObject().SetActive(true);
  tweens.Kill(_contentPanel.Get());
  // Flat in height only, so the content unfolds from a line.
  _contentPanel->SetLocalScale({1, 0});
  _confirmButton->SetActive(false);
  _sendMailFailPanel->SetActive(true);
  // The confirm button waits for the content: 0.3 seconds of unfolding, then 0.2 for the button to
  // grow.
  tweens.Scale(*_contentPanel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] {
    _confirmButton->SetLocalScale({0, 0});
    _confirmButton->SetActive(true);
    GetEngine().Service<Tweens>().Scale(*_confirmButton, 1.f, 0.2f).SetEase(Ease::OutBack);
  });
}

void SendingEmailPanel::Hide(std::function<void()> onComplete) {
  if (!_isLoadingVisible) return;
  // Cleared before the shrink ends, so IsLoadingVisible is already false during those 0.05 seconds
  // and a second Hide returns early.
  _isLoadingVisible = false;
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(_overlayImage.Get());
  tweens.Fade(*_overlayImage, 0.f, 0.05f);
  tweens.Scale(*_sendingMailPanel, 0.f, 0.05f).OnComplete([this, onComplete = std::move(onComplete)] {
    _overlayImage->GetObject().SetActive(false);
    _sendingMailPanel->SetActive(false);
    if (onComplete) onComplete();
  });
}

void SendingEmailPanel::HideRequestFail() {
  if (!_isFailVisible) return;
  _isFailVisible = false;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(_overlayImage.Get());
  tweens.Fade(*_overlayImage, 0.f, 0.3f);
  tweens.Kill(_contentPanel.Get());
  tweens.Scale(*_contentPanel, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([this] {
    _overlayImage->GetObject().SetActive(false);
    _sendMailFailPanel->SetActive(false);
  });
}

}  // namespace bw

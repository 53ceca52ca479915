// The shared popup motion.
#include "presentation/screens/PopupScreen.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

// Drives a popup between hidden and open with tweens on the overlay and the window, guarded by
// _isVisible so that a repeated Show or Hide does nothing. Show runs two stages, the spring and
// then the step that permits closing, with an optional delay between them. Hide tells the view at
// its start, withdraws the input, shrinks the window and tells the view again at the very end.
BW_COMPONENT(PopupScreen, "PopupScreen");

void PopupScreen::Describe(Fields& fields) {
  fields.Required("_overlayImage", _overlayImage);
  fields.Required("_panel", _panel);
  fields("_closeTrigger", _closeTrigger);
  fields("_buttons", _buttons);
  fields("_panelContent", _panelContent);
  fields("_overlayAlpha", _overlayAlpha);
  fields("_overlayShowDuration", _overlayShowDuration);
  fields("_overlayHideDuration", _overlayHideDuration);
  fields("_showDuration", _showDuration);
  fields("_hideDuration", _hideDuration);
  fields("_buttonsShowDuration", _buttonsShowDuration);
  fields("_playSounds", _playSounds);
  fields("_closeDelay", _closeDelay);
  fields("_tapToContinueText", _tapToContinueText);
  fields.Action("Hide", [this] { Hide(); });
}

void PopupScreen::Awake() {
  if (_panel)
    for (auto& content : _panelContent)
      if (content) content->SetParent(_panel.Get(), true);
  // An instance waits hidden until its view shows it.
  _panel->SetActive(false);
  _overlayImage->GetObject().SetActive(false);
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  if (_tapToContinueText) _tapToContinueText->SetActive(false);
}

void PopupScreen::SetButtonsActive(bool active) {
  for (auto& button : _buttons)
    if (button) button->SetActive(active);
}

void PopupScreen::PlayOpenSound() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
}

bool PopupScreen::Show() {
  if (_isVisible) return false;
  if (_playSounds) PlayOpenSound();
  _isVisible = true;
  auto& tweens = GetEngine().Service<Tweens>();
  SetButtonsActive(false);
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  if (_tapToContinueText) _tapToContinueText->SetActive(false);
  _allowClose.Stop();
  _overlayImage->GetObject().SetActive(true);
  tweens.Kill(_overlayImage.Get());
  _overlayImage->SetAlpha(0);
  tweens.Fade(*_overlayImage, _overlayAlpha, _overlayShowDuration);
  auto allowClose = [this] {
    if (_closeTrigger) _closeTrigger->SetInteractable(true);
    for (auto& button : _buttons) {
      if (!button) continue;
      button->SetLocalScale({0, 0});
      button->SetActive(true);
      GetEngine().Service<Tweens>().Scale(*button, 1.f, _buttonsShowDuration).SetEase(Ease::OutBack);
    }
    if (_tapToContinueText) _tapToContinueText->SetActive(true);
    SetFullyVisible(true);
  };
  auto opened = [this, allowClose] {
    _showAnimationCompleted = true;
    // With a _showDuration of 0.3 and a _closeDelay of 1, closing is permitted about 1.3 s after
    // Show. OnShowAnimationEnd then runs before the screen counts as fully visible; with no delay
    // it runs after.
    if (_closeDelay > 0) {
      _allowClose = GetEngine().Service<Routines>().Delay(*this, _closeDelay, allowClose);
    } else {
      allowClose();
    }
    OnShowAnimationEnd();
  };
  if (_panel) {
    tweens.Kill(_panel.Get());
    // Full width and no height, so the spring to 1 unfolds the window only vertically.
    _panel->SetLocalScale({1, 0});
    _panel->SetActive(true);
    tweens.Scale(*_panel, 1.f, _showDuration).SetEase(Ease::OutBack).OnComplete(opened);
  } else {
    opened();
  }
  OnShow.Raise();
  return true;
}

void PopupScreen::Hide() {
  if (!_isVisible) return;
  if (PlaysCloseSound())
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  // Cleared before the view is told: its HideStart takes the screen off the stack, which can raise
  // type-change events, and a handler that calls Hide again must return at the guard.
  _isVisible = false;
  SetFullyVisible(false);
  ContextHideStart();
  _showAnimationCompleted = false;
  SetButtonsActive(false);
  // A delay still pending would otherwise bring the buttons back and mark the screen fully visible
  // in the middle of closing.
  _allowClose.Stop();
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  if (_tapToContinueText) _tapToContinueText->SetActive(false);
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(_overlayImage.Get());
  tweens.Fade(*_overlayImage, 0.f, _overlayHideDuration);
  auto finish = [this] {
    _overlayImage->GetObject().SetActive(false);
    _panel->SetActive(false);
    // ContextHideEnd has to come last: View::HideEnd releases this instance, so nothing that
    // touches the screen may follow it.
    OnHideAnimationEnd();
    OnHide.Raise();
    ContextHideEnd();
  };
  if (!_panel) {
    finish();
    return;
  }
  tweens.Kill(_panel.Get());
  tweens.Scale(*_panel, 0.f, _hideDuration).SetEase(Ease::InBack).OnComplete(finish);
}

}  // namespace bw

// The shared popup motion.
#include "presentation/screens/PopupScreen.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "presentation/audio/GameAudioController.h"

namespace bw {

BW_COMPONENT(PopupScreen, "PopupScreen");

void PopupScreen::Describe(Fields& fields) {
  fields("_overlayImage", _overlayImage);
  fields("_panel", _panel);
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
  fields.Action("Hide", [this] { Hide(); });
}

void PopupScreen::Awake() {
  if (_panel)
    for (auto& content : _panelContent)
      if (content) content->SetParent(_panel.Get(), true);
  // An instance waits hidden until its view shows it.
  if (_panel) _panel->SetActive(false);
  if (_overlayImage) _overlayImage->GetObject().SetActive(false);
}

void PopupScreen::SetButtonsActive(bool active) {
  for (auto& button : _buttons)
    if (button) button->SetActive(active);
}

bool PopupScreen::Show() {
  if (_isVisible) return false;
  if (_playSounds)
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
  _isVisible = true;
  auto& tweens = GetEngine().Service<Tweens>();
  SetButtonsActive(false);
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  if (_overlayImage) {
    _overlayImage->GetObject().SetActive(true);
    tweens.Kill(_overlayImage.Get());
    _overlayImage->SetAlpha(0);
    tweens.Fade(*_overlayImage, _overlayAlpha, _overlayShowDuration);
  }
  auto opened = [this] {
    if (_closeTrigger) _closeTrigger->SetInteractable(true);
    for (auto& button : _buttons) {
      if (!button) continue;
      button->SetLocalScale({0, 0});
      button->SetActive(true);
      GetEngine().Service<Tweens>().Scale(*button, 1.f, _buttonsShowDuration).SetEase(Ease::OutBack);
    }
    _showAnimationCompleted = true;
    SetFullyVisible(true);
    OnShowAnimationEnd();
  };
  if (_panel) {
    tweens.Kill(_panel.Get());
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
  _isVisible = false;
  SetFullyVisible(false);
  ContextHideStart();
  _showAnimationCompleted = false;
  SetButtonsActive(false);
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  auto& tweens = GetEngine().Service<Tweens>();
  if (_overlayImage) {
    tweens.Kill(_overlayImage.Get());
    tweens.Fade(*_overlayImage, 0.f, _overlayHideDuration);
  }
  auto finish = [this] {
    if (_overlayImage) _overlayImage->GetObject().SetActive(false);
    if (_panel) _panel->SetActive(false);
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

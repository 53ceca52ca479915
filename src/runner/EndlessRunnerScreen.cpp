// The scale in and out that the runner's title and pause share.
#include "runner/EndlessRunnerScreen.h"

#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"
#include "runner/EndlessRunnerAudioController.h"

namespace bw {

// Runs the panel's opening and closing, with _isVisible turning a repeated Show or HideThen into a
// no-op. The flag changes before the animation starts, while full visibility is reported only when
// the opening scale completes.
bool EndlessRunnerScreen::Show() {
  if (_isVisible) return false;
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
  _isVisible = true;
  GetObject().SetActive(true);
  Object& panel = *_panel;
  // Full width and no height, so the panel unfolds vertically.
  panel.SetLocalScale({1, 0});
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(&panel);
  tweens.Scale(panel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { SetFullyVisible(true); });
  OnShow.Raise();
  return true;
}

void EndlessRunnerScreen::HideThen(std::function<void()> hidden) {
  if (!_isVisible) return;
  _isVisible = false;
  SetFullyVisible(false);
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  ContextHideStart();
  Object& panel = *_panel;
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(&panel);
  tweens.Scale(panel, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([this, hidden = std::move(hidden)] {
    GetObject().SetActive(false);
    OnHide.Raise();
    ContextHideEnd();
    // Runs last, after the object is inactive and both the listeners and the view have been told.
    if (hidden) hidden();
  });
}

}  // namespace bw

// The pause screen and its opener.
#include "runner/EndlessRunnerPauseView.h"

#include "engine/scene/Engine.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

BW_COMPONENT(EndlessRunnerPauseView, "EndlessRunnerPauseView");
BW_COMPONENT(EndlessRunnerPauseScreen, "EndlessRunnerPauseScreen");

void EndlessRunnerPauseView::Initialize(EndlessRunnerSettings& settings) {
  _endlessRunnerSettings = &settings;
  SetSendHideEnd(false);
  if (EndlessRunnerController* controller = settings.Controller())
    controller->OnPauseGame.Subscribe(*this, [this] {
      ExecuteWhenScreenIsCreate([this] {
        if (auto* screen = Screen()) screen->Show();
      });
    });
}

void EndlessRunnerPauseView::InitializeScreen(EndlessRunnerPauseScreen& screen) {
  View::InitializeScreen(screen);
  screen.Setup(*this);
}

void EndlessRunnerPauseScreen::Setup(EndlessRunnerPauseView& context) { _endlessRunnerSettings = context.Settings(); }

bool EndlessRunnerPauseScreen::Show() {
  if (_isVisible) return false;
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayPopupOpenSfx();
  _isVisible = true;
  GetObject().SetActive(true);
  Object& panel = *_panel;
  panel.SetLocalScale({1, 0});
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(&panel);
  tweens.Scale(panel, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { SetFullyVisible(true); });
  OnShow.Raise();
  return true;
}

void EndlessRunnerPauseScreen::Hide() {
  if (!_isVisible) return;
  _isVisible = false;
  SetFullyVisible(false);
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayPopupCloseSfx();
  ContextHideStart();
  Object& panel = *_panel;
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(&panel);
  EndlessRunnerSettings* settings = _endlessRunnerSettings;
  tweens.Scale(panel, 0.f, 0.3f).SetEase(Ease::InBack).OnComplete([this, settings] {
    GetObject().SetActive(false);
    OnHide.Raise();
    ContextHideEnd();
    if (EndlessRunnerController* controller = settings ? settings->Controller() : nullptr) controller->PauseGame();
  });
}

}  // namespace bw

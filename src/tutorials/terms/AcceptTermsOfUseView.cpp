// Asking for the terms once: the preference that remembers the answer, the step it registers, and the view that
// opens the popup when the list has loaded and its condition holds.
#include "tutorials/terms/AcceptTermsOfUseView.h"

#include "framework/context/FrameworkContext.h"
#include "framework/gamestate/FtueStateController.h"

namespace bw {

BW_COMPONENT(AcceptTermsOfUseScreen, "AcceptTermsOfUseScreen");
BW_COMPONENT(AcceptTermsOfUseView, "AcceptTermsOfUseView");

void AcceptTermsOfUseScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_acceptButton", _acceptButton);
  f.Action("Accept", [this] { Accept(); });
}

void AcceptTermsOfUseScreen::Awake() {
  PopupScreen::Awake();
  for (auto& button : _buttons)
    if (button.Get() == _acceptButton.Get()) return;
  _buttons.emplace_back(_acceptButton.Get());
}

void AcceptTermsOfUseScreen::Accept() {
  if (!IsVisible()) return;
  auto* view = _context.Get();
  auto* gameState = view ? view->GetGameStateModule() : nullptr;
  // A refused step (the counter elsewhere) does not keep the popup open.
  if (auto* ftue = gameState ? gameState->GetFtueStateController() : nullptr)
    ftue->RegisterFirstTimeFlowStep(EFirstTimeFlowStep::AcceptTermsOfUse);
  if (OnAccept.RaiseFrom(*this)) Hide();
}

void AcceptTermsOfUseView::Describe(Fields& f) {
  View<AcceptTermsOfUseScreen>::Describe(f);
  f.Required("_gameStateModule", _gameStateModule);
  f.Required("_modulesManager", _modulesManager);
  f("_showCondition", _showCondition);
}

void AcceptTermsOfUseView::Start() {
  // A new player first sees the restaurant: no tutorial scrolls the world away behind the coming popup.
  if (!_showCondition &&
      GetEngine().Service<FrameworkContext>().Prefs().GetInt(AcceptTermsOfUseScreen::PreferenceKey, 0) == 0)
    HoldCamera();
  ModulesManager* modules = _modulesManager.Get();
  if (!modules) return Initialize();
  _loadComplete = modules->WhenLoaded(*this, [this] { Initialize(); });
}

void AcceptTermsOfUseView::Initialize() {
  if (GetEngine().Service<FrameworkContext>().Prefs().GetInt(AcceptTermsOfUseScreen::PreferenceKey, 0) != 0) return;
  if (!_showCondition) return Show();
  _conditionController = _showCondition->GetController();
  if (!_conditionController || _conditionController->Start()) {
    ReleaseCondition();
    return Show();
  }
  GetObject().SetActive(false);
  _conditionComplete = _conditionController->OnComplete.Subscribe(*this, [this](IConditionController&) {
    ReleaseCondition();
    GetObject().SetActive(true);
    Show();
  });
}

void AcceptTermsOfUseView::ReleaseCondition() {
  _conditionComplete.Remove();
  if (auto controller = std::move(_conditionController)) controller->Dispose();
}

void AcceptTermsOfUseView::Show() {
  HoldCamera();
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) return OnScreenShown(ViewManager::EScreen::AcceptTermsOfUse);
    ReleaseCamera();
  });
}

void AcceptTermsOfUseView::HideStart() {
  View<AcceptTermsOfUseScreen>::HideStart();
  auto& prefs = GetEngine().Service<FrameworkContext>().Prefs();
  prefs.SetInt(AcceptTermsOfUseScreen::PreferenceKey, 1);
  prefs.Save();
}

void AcceptTermsOfUseView::InitializeScreen(AcceptTermsOfUseScreen& screen) {
  View<AcceptTermsOfUseScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void AcceptTermsOfUseView::OnDestroy() {
  View<AcceptTermsOfUseScreen>::OnDestroy();
  // The condition's handler ends with the view: nothing is left to call into a dead popup.
  _loadComplete.Remove();
  ReleaseCondition();
}

}  // namespace bw

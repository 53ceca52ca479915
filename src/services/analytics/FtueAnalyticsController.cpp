// First-time-flow steps.
#include "services/analytics/FtueAnalyticsController.h"

#include "framework/gamestate/FtueStateController.h"

namespace bw {

// Reports each first-time-flow step once the game state module is set up. Start subscribes
// directly if that has already happened, otherwise through a handler on OnSetup that removes
// itself and then does the same; OnStep does the sending.
BW_COMPONENT(FtueAnalyticsController, "FtueAnalyticsController");

void FtueAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f("_attributionManager", _attributionManager);
  f.Required("_gameStateModule", _gameStateModule);
}

void FtueAnalyticsController::Start() {
  if (_gameStateModule->IsSetup()) {
    Subscribe();
    return;
  }
  _setup = _gameStateModule->OnSetup.Subscribe(*this, [this] {
    _setup.Remove();
    Subscribe();
  });
}

void FtueAnalyticsController::Subscribe() {
  if (auto* flow = _gameStateModule->GetFtueStateController())
    _step = flow->OnFirstTimeFlowStepRegister.Subscribe(*this, [this](EFirstTimeFlowStep step) { OnStep(step); });
}

void FtueAnalyticsController::OnDestroy() {
  _setup.Remove();
  _step.Remove();
}

// The begin event goes out ahead of its step's landmark and the completion events after theirs.
// Steps other than Load and ThirdGenerator_Assign send the landmark alone.
void FtueAnalyticsController::OnStep(EFirstTimeFlowStep step) {
  if (step == EFirstTimeFlowStep::Load) _analyticsManager->SendEvent(kTutorialBegin);
  auto parameters = _analyticsManager->GetParametersWrapper();
  parameters->Add(FTUE_STEP_PARAM, static_cast<int32_t>(step));
  _analyticsManager->SendEventWithCommonParams(FTUE_EVENT, *parameters);
  if (step != EFirstTimeFlowStep::ThirdGenerator_Assign) return;
  _analyticsManager->SendEvent(kTutorialComplete);
  // The attribution manager isn't required in Describe, so it may be absent here.
  if (_attributionManager) _attributionManager->SendEvent(kSocialTutorialCompletion);
}

}  // namespace bw

// The tutorials' shared start, steps, flag and ending.
#include "tutorials/modules/TutorialController.h"

#include "framework/gamestate/FtueStateController.h"

namespace bw {

void TutorialController::Start() {
  TutorialModule* tutorial = _tutorial.Get();
  if (!tutorial) return;
  tutorial->WhenInitialized(*this, _initialize, [this] {
    if (_running) return;
    _running = true;
    Initialize();
  });
}

void TutorialController::CompleteTutorial(bool clearTutorialActive) {
  if (clearTutorialActive) SetTutorialActive(false);
  Terminate();
  _running = false;
  if (TutorialModule* tutorial = _tutorial.Get()) tutorial->Complete();
}

void TutorialController::RegisterStep(EFirstTimeFlowStep step) {
  GameStateModule* gameState = _gameStateModule.Get();
  if (FtueStateController* ftue = gameState ? gameState->GetFtueStateController() : nullptr)
    ftue->RegisterFirstTimeFlowStep(step);
}

void TutorialController::RegisterStepsThrough(std::span<const EFirstTimeFlowStep> steps, size_t done) {
  for (size_t i = 0; i < done && i < steps.size(); ++i) RegisterStep(steps[i]);
}

void TutorialController::SetTutorialActive(bool active) {
  GetEngine().Service<GameStateCounters>().SetTutorialActive(active);
}

}  // namespace bw

// The tutorials' shared start, steps, flag and ending.
#include "tutorials/modules/TutorialController.h"

#include "framework/gamestate/FtueStateController.h"

namespace bw {

void TutorialController::Start() {
  TutorialModule* tutorial = _tutorial.Get();
  if (!tutorial) return;
  // Read once the module has read its save file.
  if (tutorial->IsSetup()) {
    CountStepsIfComplete();
  } else {
    _setup = tutorial->OnSetup.Subscribe(*this, [this] {
      _setup.Remove();
      CountStepsIfComplete();
    });
  }
  tutorial->WhenInitialized(*this, _initialize, [this] {
    if (_running) return;
    _running = true;
    Initialize();
  });
}

void TutorialController::CountStepsIfComplete() {
  // Earlier builds let a tutorial complete while the counter stayed behind, and a complete tutorial never runs
  // again: its steps are offered here, or the flow would never end. An up-to-date counter refuses them.
  TutorialModule* tutorial = _tutorial.Get();
  if (!tutorial || !tutorial->IsCompleted()) return;
  const auto steps = StepsOfCompleteTutorial();
  RegisterStepsThrough(steps, steps.size());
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

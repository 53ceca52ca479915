// The first-time-flow steps: accepted only in order, saved before they are announced.
#include "framework/gamestate/FtueStateController.h"

#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

// Restores the saved step into the shared GameStateCounters, clamped to 0 through 18, and moves it
// forward one step at a time. Init enters the first step and waits for the modules to load; 18
// means the flow is over, and nothing more is accepted.
FtueStateController::FtueStateController(GameStateModule& context)
    : _context(&context), _counters(&(*context.GetEngine()).Service<GameStateCounters>()) {
  const int saved = context.Persistence()->Data()._currentFirstTimeFlowStep;
  _counters->currentFirstTimeFlowStep = static_cast<EFirstTimeFlowStep>(std::clamp(saved, 0, 18));
}

void FtueStateController::Init() {
  if (static_cast<int>(CurrentFirstTimeFlowStep()) > 17) return;
  SetFirstTimeFlowState();
  if (auto* manager = _context ? _context->GetModulesManager() : nullptr)
    _loadComplete = manager->OnLoadComplete.Subscribe(*this, [this] {
      // One shot: later load completions no longer reach this handler.
      _loadComplete.Remove();
      RegisterFirstTimeFlowStep(EFirstTimeFlowStep::Load_OK);
    });
}

void FtueStateController::RegisterFirstTimeFlowStep(EFirstTimeFlowStep step, bool save) {
  const int current = static_cast<int>(CurrentFirstTimeFlowStep());
  // At step 5 only 6 passes; repeated, skipped and earlier steps are silently ignored.
  if (current > 17 || static_cast<int>(step) != current + 1) return;
  // Set before the event, so a listener may register the following step from inside it.
  _counters->currentFirstTimeFlowStep = step;
  if (save && _context && _context->Persistence()) _context->Persistence()->Save();
  OnFirstTimeFlowStepRegister.Raise(step);
  SetFirstTimeFlowState();
}

void FtueStateController::SetFirstTimeFlowState() {
  if (CurrentFirstTimeFlowStep() == EFirstTimeFlowStep::None) RegisterFirstTimeFlowStep(EFirstTimeFlowStep::Load);
}

void FtueStateController::Dispose() {
  _loadComplete.Remove();
  OnFirstTimeFlowStepRegister.Clear();
}

}  // namespace bw

// Holds the seasons' HUD button and notice back from a new player until the first-time flow has ended, so the
// guided first steps are never covered; a returning player's flow has ended already and nothing waits.
#pragma once
#include <functional>

#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateModule.h"

namespace bw {

class FirstTimeFlowGate {
 public:
  // Runs then once the flow has ended: at once when it has, or at the step that ends it.
  void WhenFlowEnded(const Owner& owner, GameStateModule* gameState, std::function<void()> then) {
    _watch.Remove();
    auto* flow = gameState ? gameState->GetFtueStateController() : nullptr;
    if (!flow || Ended(*flow)) return then();
    _watch = flow->OnFirstTimeFlowStepRegister.Subscribe(owner, [this, flow, then](EFirstTimeFlowStep) {
      if (!Ended(*flow)) return;
      _watch.Remove();
      then();
    });
  }
  void Remove() { _watch.Remove(); }

 private:
  static bool Ended(const FtueStateController& flow) {
    return static_cast<int>(flow.CurrentFirstTimeFlowStep()) >= static_cast<int>(FtueStateController::LastStep);
  }
  Subscription _watch;
};

}  // namespace bw

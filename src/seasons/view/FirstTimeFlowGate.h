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
    Remove();
    // A scene without a game state has no guided steps to wait for.
    if (!gameState) return then();
    if (auto* flow = gameState->GetFtueStateController()) return Watch(owner, *flow, std::move(then));
    // Between restaurants the counter is rebuilt but its step is kept: an ended flow opens at once, any other
    // waits for the counter instead of taking its absence for the end.
    Engine* engine = gameState->GetEngine();
    if (engine && Ended(engine->Service<GameStateCounters>().currentFirstTimeFlowStep)) return then();
    gameState->WhenInitialized(owner, _ready, [this, &owner, gameState, then] {
      auto* flow = gameState->GetFtueStateController();
      if (!flow) return then();  // a game state that keeps no counter has no flow to finish
      Watch(owner, *flow, then);
    });
  }
  void Remove() {
    _watch.Remove();
    _ready.Remove();
  }

 private:
  static bool Ended(EFirstTimeFlowStep step) {
    return static_cast<int>(step) >= static_cast<int>(FtueStateController::LastStep);
  }
  void Watch(const Owner& owner, FtueStateController& flow, std::function<void()> then) {
    if (Ended(flow.CurrentFirstTimeFlowStep())) return then();
    _watch = flow.OnFirstTimeFlowStepRegister.Subscribe(owner, [this, &flow, then](EFirstTimeFlowStep) {
      if (!Ended(flow.CurrentFirstTimeFlowStep())) return;
      _watch.Remove();
      then();
    });
  }
  Subscription _watch;
  Subscription _ready;
};

}  // namespace bw

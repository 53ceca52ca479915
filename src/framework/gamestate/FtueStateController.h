// FtueStateController: counts the first-time-flow landmarks strictly one after the other, stores the furthest in
// the game-state record and announces each accepted one.
#pragma once
#include "framework/gamestate/GameStateCounters.h"

namespace bw {

class GameStateModule;

class FtueStateController : public Owner {
 public:
  static constexpr EFirstTimeFlowStep LastStep = EFirstTimeFlowStep::ThirdGenerator_Assign;

  explicit FtueStateController(GameStateModule& context);
  ~FtueStateController() override { Dispose(); }
  void Init();
  void RegisterFirstTimeFlowStep(EFirstTimeFlowStep step, bool save = true);
  void Dispose();
  EFirstTimeFlowStep CurrentFirstTimeFlowStep() const { return _counters->currentFirstTimeFlowStep; }

  Event<EFirstTimeFlowStep> OnFirstTimeFlowStepRegister;

 private:
  void SetFirstTimeFlowState();
  Handle<GameStateModule> _context;
  GameStateCounters* _counters;
  Subscription _loadComplete;
};

}  // namespace bw

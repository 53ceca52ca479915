// TutorialController: what every scene tutorial shares: it starts when its module initialises (never, once the
// module is complete), reports first-time-flow steps, raises the tutorial-active flag, and lets go of everything
// it listens to when it ends or is destroyed.
#pragma once
#include <span>

#include "framework/behaviours/Behaviours.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/TutorialModule.h"
#include "tutorials/view/TutorialsView.h"

namespace bw {

class TutorialController : public WorldBehaviour {
 public:
  void Describe(Fields& f) override {
    f.Required("_tutorialsView", _tutorialsView);
    f.Required("_tutorial", _tutorial);
    f("_gameStateModule", _gameStateModule);
  }
  TutorialModule* Tutorial() const { return _tutorial.Get(); }
  TutorialsView* View() const { return _tutorialsView.Get(); }
  void SetParts(TutorialsView* view, TutorialModule* tutorial, GameStateModule* gameState) {
    _tutorialsView.Set(view);
    _tutorial.Set(tutorial);
    _gameStateModule.Set(gameState);
  }
  bool Running() const { return _running; }

 protected:
  void Start() override;
  void OnDestroy() override { Terminate(); }
  virtual void Initialize() = 0;
  // The first-time-flow steps that this tutorial, once complete, has passed, in order.
  virtual std::span<const EFirstTimeFlowStep> StepsOfCompleteTutorial() const { return {}; }
  // Removes every handler this tutorial has added; called on completion and on destruction.
  virtual void Terminate() { _initialize.Remove(); }
  // Ends the tutorial: its handlers go and its module is completed (and saved).
  void CompleteTutorial(bool clearTutorialActive = true);
  void RegisterStep(EFirstTimeFlowStep step);
  // Offers the first `done` of these steps in order, so landmarks the player passed before this tutorial's turn
  // (or while an earlier one was missing) still count; those already accepted are refused again harmlessly.
  void RegisterStepsThrough(std::span<const EFirstTimeFlowStep> steps, size_t done);
  void SetTutorialActive(bool active);

 private:
  Ref<TutorialsView> _tutorialsView;
  AssetRef<TutorialModule> _tutorial;
  AssetRef<GameStateModule> _gameStateModule;
  void CountStepsIfComplete();
  Subscription _initialize, _setup;
  bool _running = false;
};

}  // namespace bw

// The win's drive off.
#include "runner/CarrierWinAnimation.h"

#include "engine/scene/Engine.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

BW_COMPONENT(CarrierWinAnimation, "CarrierWinAnimation");

void CarrierWinAnimation::WinAnimation(EndlessRunnerController& controller, float x) {
  auto& tweens = GetEngine().Service<Tweens>();
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->StopRunSfx(_animationDuration);
  _winner.Reset(&controller);
  Sequence& sequence = tweens.NewSequence(*this);
  // Past the top of the view, which is 9.6 units above the road's centre.
  sequence.Append(tweens.Move(GetObject(), {x, 10.2f, 0}, _animationDuration).SetEase(Ease::OutCubic));
  sequence.OnComplete([this] {
    if (EndlessRunnerController* c = _winner.Get()) c->EndGame();
  });
}

}  // namespace bw

// Road objects learn the carrier when first placed.
#include "runner/EndlessRunnerWorldBehaviour.h"

#include "runner/CarrierJump.h"
#include "runner/EndlessRunnerController.h"

namespace bw {

BW_COMPONENT(EndlessRunnerObjectPool, "EndlessRunnerObjectPool");

void EndlessRunnerWorldBehaviour::Setup(EndlessRunnerSettings& settings) {
  if (!_isSetup) {
    if (EndlessRunnerController* controller = settings.Controller()) _carrier.Reset(controller->Carrier());
    _isSetup = true;
  }
  GetObject().SetActive(true);
}

}  // namespace bw

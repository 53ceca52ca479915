// The boost reward: its controller adds its (possibly multiplied) time to the boost at every take.
#include "production/boost/TemporaryBoostReward.h"

#include "production/boost/TemporaryBoostController.h"

namespace bw {

std::unique_ptr<IRewardController> TemporaryBoostReward::GetController() {
  return std::make_unique<TemporaryBoostRewardController>(*this);
}

void TemporaryBoostRewardController::Take() {
  auto* module = GetTemporaryBoostModule();
  if (auto* controller = module ? module->Controller() : nullptr) controller->AddActiveBoost(_duration);
}

BW_REGISTER_BLOCK(IReward, TemporaryBoostReward, BW_GAME_NS ".Generators.TemporaryBoost");

}  // namespace bw

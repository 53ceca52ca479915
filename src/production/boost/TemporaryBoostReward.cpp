// The boost reward: its controller adds its (possibly multiplied) time to the boost at every take.
#include "production/boost/TemporaryBoostReward.h"

#include "framework/modules/ModulesManager.h"
#include "production/boost/TemporaryBoostController.h"

namespace bw {

std::unique_ptr<IRewardController> TemporaryBoostReward::GetController() {
  return std::make_unique<TemporaryBoostRewardController>(*this);
}

std::unique_ptr<IRewardConfig> TemporaryBoostReward::GetConfig() const {
  auto config = std::make_unique<TemporaryBoostRewardConfig>();
  if (auto* module = _temporaryBoostModule.Get()) config->temporaryBoostModule = module->Key();
  config->duration = _duration;
  return config;
}

void TemporaryBoostRewardController::Take() {
  auto* module = GetTemporaryBoostModule();
  if (auto* controller = module ? module->Controller() : nullptr) controller->AddActiveBoost(_duration);
}

std::unique_ptr<IReward> TemporaryBoostRewardConfig::Get(ModulesManager* modules) const {
  auto* module = modules ? modules->GetModule<TemporaryBoostModule>(temporaryBoostModule) : nullptr;
  return std::make_unique<TemporaryBoostReward>(module, duration);
}

BW_REGISTER_BLOCK(IReward, TemporaryBoostReward, BW_GAME_NS ".Generators.TemporaryBoost");

}  // namespace bw

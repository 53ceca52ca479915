// Picking the current restaurant's reward at the moment it is shown or taken.
#include "seasons/domain/RestaurantReward.h"

#include <algorithm>

namespace bw {

// Builds a controller for each authored reward up front, but chooses among them by the module's
// current location index on each call, so travelling before taking changes what is taken.
std::unique_ptr<IRewardController> RestaurantReward::GetController() {
  return std::make_unique<RestaurantRewardController>(*this);
}

RestaurantRewardController::RestaurantRewardController(RestaurantReward& reward) : _reward(reward) {
  for (auto& entry : _reward.Rewards())
    if (entry) _rewardControllers.emplace_back(entry->GetController());
}

const std::shared_ptr<IRewardController>& RestaurantRewardController::Current() const {
  static const std::shared_ptr<IRewardController> none;
  if (_rewardControllers.empty()) return none;
  auto* module = _reward.GetMultiManagementModule();
  auto* controller = module ? module->Controller() : nullptr;
  const int index = controller ? controller->CurrentLocationIndex() : 0;
  const int last = static_cast<int>(_rewardControllers.size()) - 1;
  // With three rewards, index 1 picks the second, -1 the first and 5 the last.
  return _rewardControllers[static_cast<size_t>(std::clamp(index, 0, last))];
}

void RestaurantRewardController::Take() {
  if (auto& current = Current()) current->Take();
}

void RestaurantRewardController::Multiply(double factor) {
  // All are multiplied, since the restaurant may still change between this call and Take.
  for (auto& controller : _rewardControllers) controller->Multiply(factor);
}

const std::shared_ptr<IRewardController>& CurrentRewardController(const std::shared_ptr<IRewardController>& reward) {
  // A null reward fails the cast and comes back as it is.
  if (auto* restaurant = dynamic_cast<RestaurantRewardController*>(reward.get())) return restaurant->Current();
  return reward;
}

BW_REGISTER_BLOCK(IReward, RestaurantReward, BW_GAME_NS ".SeasonEvents");

}  // namespace bw

// RestaurantReward: one reward for each restaurant, of which the player gets the one of the restaurant they are in
// when they take it. A season runs across every restaurant, while managers and their chests belong to one; a
// restaurant's managers are put away when the player travels, so tokens meant for them would be lost.
#pragma once
#include <memory>
#include <vector>

#include "framework/locations/MultiManagementModule.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class RestaurantReward : public IReward {
 public:
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    if (f.Config()) throw NotImplemented("a restaurant's reward exists only as authored");
    f.Required("_multiManagementModule", _multiManagementModule);
    f("_rewards", _rewards);
  }
  std::unique_ptr<IRewardController> GetController() override;
  MultiManagementModule* GetMultiManagementModule() const { return _multiManagementModule.Get(); }
  std::vector<std::unique_ptr<IReward>>& Rewards() { return _rewards; }

  AssetRef<MultiManagementModule> _multiManagementModule;
  std::vector<std::unique_ptr<IReward>> _rewards;
};

class RestaurantRewardController : public IRewardController {
 public:
  explicit RestaurantRewardController(RestaurantReward& reward);
  // The reward of the restaurant the player is in; the first one's outside any (or past the list).
  const std::shared_ptr<IRewardController>& Current() const;
  void Take() override;
  void Multiply(double factor) override;

 private:
  RestaurantReward& _reward;
  std::vector<std::shared_ptr<IRewardController>> _rewardControllers;
};

// What a reward shows and takes now: a restaurant's reward reads as the current restaurant's own.
const std::shared_ptr<IRewardController>& CurrentRewardController(const std::shared_ptr<IRewardController>& reward);

}  // namespace bw

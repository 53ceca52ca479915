// Composite, random and selective rewards.
#include "primitives/rewards/MultipleRewards.h"

namespace bw {

std::unique_ptr<IRewardController> MultipleRewards::GetController() {
  return std::make_unique<MultipleRewardsController>(*this);
}
std::unique_ptr<IRewardConfig> MultipleRewards::GetConfig() const {
  auto config = std::make_unique<MultipleRewardsConfig>();
  for (auto& r : _rewards) config->rewards.emplace_back(r.get());
  return config;
}
MultipleRewardsController::MultipleRewardsController(MultipleRewards& rewards) : _rewards(rewards) {
  for (auto& r : _rewards.Rewards())
    if (r) _rewardControllers.push_back(r->GetController());
}
void MultipleRewardsController::Take() {
  for (auto& c : _rewardControllers) c->Take();
}
void MultipleRewardsController::Multiply(double amount) {
  for (auto& c : _rewardControllers) c->Multiply(amount);
}
std::unique_ptr<IReward> MultipleRewardsConfig::Get(ModulesManager* modules) const {
  std::vector<std::unique_ptr<IReward>> children;
  for (auto& holder : rewards)
    if (holder.IsValid()) children.push_back(holder.Get(modules));
  return std::make_unique<MultipleRewards>(std::move(children));
}

IRewardController* RandomRewardChances::RewardController() {
  if (_cacheController && _rewardController) return _rewardController.get();
  if (!_reward) return nullptr;
  _rewardController = _reward->GetController();
  return _rewardController.get();
}

std::unique_ptr<IRewardController> RandomReward::GetController() {
  return std::make_unique<RandomRewardController>(*this);
}
std::unique_ptr<IRewardConfig> RandomReward::GetConfig() const {
  auto config = std::make_unique<RandomRewardConfig>();
  for (auto& entry : _rewardsChances) {
    auto& c = config->rewardsChances.emplace_back();
    c.rewardConfig = RewardConfig(entry.Reward());
    c.chances = entry.Chances();
    c.cacheController = entry.CacheController();
  }
  return config;
}
RandomRewardController::RandomRewardController(RandomReward& reward) : _reward(reward) {
  int index = 0;
  for (auto& entry : _reward.RewardsChances()) entry.Setup(index++);
}
void RandomRewardController::Take() {
  std::vector<RandomRewardChances*> entries;
  for (auto& entry : _reward.RewardsChances()) entries.push_back(&entry);
  _pickedReward = RandomHelper::PickWithChances(entries);
  if (!_pickedReward) return;
  // An entry whose reward holder was not valid grants nothing.
  if (auto* controller = _pickedReward->RewardController()) controller->Take();
}
void RandomRewardController::Multiply(double amount) {
  for (auto& entry : _reward.RewardsChances())
    if (auto* controller = entry.RewardController()) controller->Multiply(amount);
}
std::unique_ptr<IReward> RandomRewardConfig::Get(ModulesManager* modules) const {
  std::vector<RandomRewardChances> entries;
  for (auto& c : rewardsChances) {
    auto reward = c.rewardConfig.IsValid() ? c.rewardConfig.Get(modules) : nullptr;
    entries.emplace_back(std::move(reward), c.chances, c.cacheController);
  }
  return std::make_unique<RandomReward>(std::move(entries));
}

std::unique_ptr<IRewardController> SelectiveReward::GetController() {
  return std::make_unique<SelectiveRewardController>(*this);
}
std::unique_ptr<IRewardConfig> SelectiveReward::GetConfig() const {
  auto config = std::make_unique<SelectiveRewardConfig>();
  config->selectCondition = ConditionConfig(_selectCondition.get());
  config->completedReward = RewardConfig(_completedReward.get());
  config->uncompletedReward = RewardConfig(_uncompletedReward.get());
  return config;
}
SelectiveRewardController::SelectiveRewardController(SelectiveReward& reward) : _reward(reward) {
  auto controller = _reward.SelectCondition()->GetController();
  if (controller->Start()) {
    _selectedReward = _reward.CompletedReward();
    controller->Dispose();
    return;
  }
  _selectedReward = _reward.UncompletedReward();
  _conditionController = std::move(controller);
  _conditionController->OnComplete.Subscribe(*this, &SelectiveRewardController::OnConditionComplete);
}
SelectiveRewardController::~SelectiveRewardController() {
  EndLife();
  if (_conditionController) _conditionController->Dispose();
}
void SelectiveRewardController::OnConditionComplete(IConditionController&) {
  if (!_conditionController) return;
  _selectedReward = _reward.CompletedReward();
  _selectedRewardController.reset();
  // The condition is raising this event: disposed now, destroyed only with this controller.
  _conditionController->OnComplete.UnsubscribeAll(this);
  _conditionController->Dispose();
  _finishedCondition = std::move(_conditionController);
  OnRewardChange.Raise();
}
IRewardController* SelectiveRewardController::SelectedRewardController() {
  if (!_selectedRewardController && _selectedReward) _selectedRewardController = _selectedReward->GetController();
  return _selectedRewardController.get();
}
void SelectiveRewardController::Take() {
  if (auto* c = SelectedRewardController()) c->Take();
}
void SelectiveRewardController::Multiply(double amount) {
  if (auto* c = SelectedRewardController()) c->Multiply(amount);
}
std::unique_ptr<IReward> SelectiveRewardConfig::Get(ModulesManager* modules) const {
  return std::make_unique<SelectiveReward>(selectCondition.Get(modules), completedReward.Get(modules),
                                           uncompletedReward.Get(modules));
}

BW_REGISTER_BLOCK_WITH_STRUCT(IReward, MultipleRewards, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IReward, RandomReward, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK_WITH_STRUCT(IReward, SelectiveReward, BW_FRAMEWORK_NS);

}  // namespace bw

// Composite, random and selective rewards.
#include "primitives/rewards/MultipleRewards.h"

namespace bw {

// Turns three kinds of combined reward into controllers that do the granting. The first makes its
// children's controllers at once and passes calls on to them in order, the second draws an entry
// by weight inside Take, and the third starts a condition and switches rewards when it completes.
// The controllers keep references to the reward objects they came from, so a reward must outlive
// its controllers.
std::unique_ptr<IRewardController> MultipleRewards::GetController() {
  return std::make_unique<MultipleRewardsController>(*this);
}
MultipleRewardsController::MultipleRewardsController(MultipleRewards& rewards) : _rewards(rewards) {
  // A null child gets no controller, so positions here can differ from those in Rewards().
  for (auto& r : _rewards.Rewards())
    if (r) _rewardControllers.push_back(r->GetController());
}
void MultipleRewardsController::Take() {
  for (auto& c : _rewardControllers) c->Take();
}
void MultipleRewardsController::Multiply(double amount) {
  for (auto& c : _rewardControllers) c->Multiply(amount);
}
IRewardController* RandomRewardChances::RewardController() {
  // Without caching, a call replaces the held controller and so destroys the one an earlier call
  // returned.
  if (_cacheController && _rewardController) return _rewardController.get();
  if (!_reward) return nullptr;
  _rewardController = _reward->GetController();
  return _rewardController.get();
}

std::unique_ptr<IRewardController> RandomReward::GetController() {
  return std::make_unique<RandomRewardController>(*this);
}
RandomRewardController::RandomRewardController(RandomReward& reward) : _reward(reward) {
  int index = 0;
  for (auto& entry : _reward.RewardsChances()) entry.Setup(index++);
}
void RandomRewardController::Take() {
  std::vector<RandomRewardChances*> entries;
  for (auto& entry : _reward.RewardsChances()) entries.push_back(&entry);
  // With weights 1 and 3 the walk starts from 4: a draw of 3.2 takes the first entry, a draw of
  // 1.5 the second. An empty list gives null.
  _pickedReward = RandomHelper::PickWithChances(entries);
  if (!_pickedReward) return;
  // An entry whose reward holder was not valid grants nothing.
  if (auto* controller = _pickedReward->RewardController()) controller->Take();
}
void RandomRewardController::Multiply(double amount) {
  for (auto& entry : _reward.RewardsChances())
    if (auto* controller = entry.RewardController()) controller->Multiply(amount);
}
std::unique_ptr<IRewardController> SelectiveReward::GetController() {
  return std::make_unique<SelectiveRewardController>(*this);
}
SelectiveRewardController::SelectiveRewardController(SelectiveReward& reward) : _reward(reward) {
  auto controller = _reward.SelectCondition()->GetController();
  // True means the condition is already met, so the choice is final and no subscription is needed.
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
  // Empty after the first completion, so a repeated event changes nothing.
  if (!_conditionController) return;
  _selectedReward = _reward.CompletedReward();
  // The next use builds a controller from the completed reward; pointers to the old controller are
  // invalid from here on.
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
BW_REGISTER_BLOCK(IReward, MultipleRewards, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IReward, RandomReward, BW_FRAMEWORK_NS);
BW_REGISTER_BLOCK(IReward, SelectiveReward, BW_FRAMEWORK_NS);

}  // namespace bw

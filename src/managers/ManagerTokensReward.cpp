// Taking and scaling the token rewards.
#include "managers/ManagerTokensReward.h"

#include "framework/modules/ModulesManager.h"
#include "managers/GeneratorManagersController.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Turns authored token rewards into calls of AddTokens on the managers in play. Each reward makes
// a controller; Multiply scales that controller's amounts and Take pays them out through the
// module's controller, so scaling has to come before taking. The fixed reward pays each entry to
// its named manager, while the random one draws a single manager of a rarity and remembers it for
// later readers.
ManagerTokensRewardAmount ManagerTokensRewardAmountController::GetModel() const {
  return {_manager ? &_manager->Model() : nullptr, _amount};
}

std::unique_ptr<IRewardController> ManagerTokensReward::GetController() {
  return std::make_unique<ManagerTokensRewardController>(*this);
}

// Returns one element per entry in the same order, so an index matches RewardAmounts; without a
// controller the elements are null.
std::vector<GeneratorManagerController*> ManagerTokensReward::GetManagerControllers() const {
  std::vector<GeneratorManagerController*> out;
  auto* controller = ManagersModule() ? ManagersModule()->Controller() : nullptr;
  for (auto& entry : _rewardAmounts) out.push_back(controller ? controller->GetManager(entry.Manager()) : nullptr);
  return out;
}

void ManagerTokensRewardController::Take() {
  auto* module = ManagersModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  if (!controller) return;
  for (auto& entry : RewardAmounts)
    if (auto* manager = controller->GetManager(entry.Manager())) manager->AddTokens(entry.Amount());
}

void ManagerTokensRewardController::Multiply(double factor) {
  // The cast drops the fraction at each call: 5 scaled by 1.5 twice goes to 7, then 10.
  for (auto& entry : RewardAmounts) entry = {entry.Manager(), static_cast<int>(entry.Amount() * factor)};
}

std::unique_ptr<IRewardController> RandomManagerFromRarityReward::GetController() {
  return std::make_unique<RandomManagerFromRarityRewardController>(Rarity(), _amount, ManagersModule());
}

void RandomManagerFromRarityRewardController::Take() {
  auto* module = ManagersModule();
  auto* controller = module ? module->Controller() : nullptr;
  // Cleared first so that a Take that gives nothing does not leave the manager of an earlier one.
  _selectedManager.Reset();
  if (!controller) return;
  auto candidates = controller->GetAllNonMaxedManagersFromRarity(_rarity);
  // With the whole rarity maxed the tokens still go to one of its managers, as to any maxed manager.
  if (candidates.empty()) candidates = controller->GetAllManagersFromRarity(_rarity);
  if (candidates.empty()) return;
  auto* manager = RandomHelper::Pick(candidates);
  _selectedManager.Reset(manager);
  manager->AddTokens(Amount);
}

void RandomManagerFromRarityRewardController::Multiply(double factor) {
  // The unrounded total is carried between calls: 5 scaled by 1.5 twice is 7.5, then 11.25, and
  // Amount ends at 11.
  _realAmount *= factor;
  Amount = static_cast<int>(_realAmount);
}

#define BW_MANAGERS_NS BW_GAME_NS ".Managers"
BW_REGISTER_BLOCK(IReward, ManagerTokensReward, BW_MANAGERS_NS);
BW_REGISTER_BLOCK(IReward, RandomManagerFromRarityReward, BW_MANAGERS_NS);

}  // namespace bw

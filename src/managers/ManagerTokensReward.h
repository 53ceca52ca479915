// Rewards of manager tokens: fixed counts for named managers, and a count for one manager drawn among a rarity's.
// Both add through the manager's AddTokens, so a reward can make a manager owned.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "managers/GeneratorManagersModule.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class GeneratorManagerController;

class ManagerTokensRewardAmount : public Describable {
 public:
  ManagerTokensRewardAmount() = default;
  ManagerTokensRewardAmount(GeneratorManagerModel* manager, int amount) : _amount(amount) { _manager.Set(manager); }
  // Config JSON carries an entry under its content names, the manager as its address.
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_manager", "_manager", _manager);
    f("_amount", "_amount", _amount);
  }
  GeneratorManagerModel* Manager() const { return _manager.Get(); }
  int Amount() const { return _amount; }

  AssetRef<GeneratorManagerModel> _manager;
  int _amount = 0;
};

// A drawn card: a run-time manager and its tokens, copied by value.
struct ManagerTokensRewardAmountController {
  GeneratorManagerController* _manager = nullptr;
  int _amount = 0;
  GeneratorManagerController* Manager() const { return _manager; }
  int Amount() const { return _amount; }
  ManagerTokensRewardAmount GetModel() const;
};

class ManagerTokensReward : public IReward {
 public:
  ManagerTokensReward() = default;
  ManagerTokensReward(GeneratorManagersModule* module, std::vector<ManagerTokensRewardAmount> amounts)
      : _rewardAmounts(std::move(amounts)) {
    _managersModule.Set(module);
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_managersModule", "managersModule", _managersModule);
    f("_rewardAmounts", "rewardAmounts", _rewardAmounts);
  }
  std::unique_ptr<IRewardController> GetController() override;
  std::vector<GeneratorManagerController*> GetManagerControllers() const;
  const std::vector<ManagerTokensRewardAmount>& RewardAmounts() const { return _rewardAmounts; }
  GeneratorManagersModule* ManagersModule() const { return _managersModule.Get(); }

  std::vector<ManagerTokensRewardAmount> _rewardAmounts;
  AssetRef<GeneratorManagersModule> _managersModule;
};

class ManagerTokensRewardController : public IRewardController {
 public:
  explicit ManagerTokensRewardController(ManagerTokensReward& reward)
      : _reward(reward), RewardAmounts(reward.RewardAmounts()) {
    ManagersModule.Reset(reward.ManagersModule());
  }
  ManagerTokensReward& Reward() const { return _reward; }
  void Take() override;
  void Multiply(double factor) override;

 private:
  ManagerTokensReward& _reward;

 public:
  // A copy of the reward's entries: scaling or replacing them leaves the asset alone.
  std::vector<ManagerTokensRewardAmount> RewardAmounts;
  Handle<GeneratorManagersModule> ManagersModule;
};

class RandomManagerFromRarityReward : public IReward {
 public:
  RandomManagerFromRarityReward() = default;
  RandomManagerFromRarityReward(GeneratorManagersModule* module, GeneratorManagerRarity* rarity, int amount)
      : _amount(amount) {
    _managersModule.Set(module);
    _rarity.Set(rarity);
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_managersModule", "managersModule", _managersModule);
    f("_rarity", "rarity", _rarity);
    f("_amount", "amount", _amount);
  }
  std::unique_ptr<IRewardController> GetController() override;
  GeneratorManagersModule* ManagersModule() const { return _managersModule.Get(); }
  GeneratorManagerRarity* Rarity() const { return _rarity.Get(); }
  int Amount() const { return _amount; }

  AssetRef<GeneratorManagersModule> _managersModule;
  AssetRef<GeneratorManagerRarity> _rarity;
  int _amount = 0;
};

class RandomManagerFromRarityRewardController : public IRewardController {
 public:
  RandomManagerFromRarityRewardController(GeneratorManagerRarity* rarity, int amount, GeneratorManagersModule* module)
      : _rarity(rarity), _realAmount(amount), Amount(amount) {
    _managersModule.Reset(module);
  }
  // Draws among the rarity's managers that are not maxed; with all maxed, among all of them; a rarity without
  // managers gives nothing and leaves SelectedManager empty.
  void Take() override;
  void Multiply(double factor) override;
  GeneratorManagersModule* ManagersModule() const { return _managersModule.Get(); }
  GeneratorManagerRarity* Rarity() const { return _rarity; }
  GeneratorManagerController* SelectedManager() const { return _selectedManager.Get(); }

 private:
  Handle<GeneratorManagersModule> _managersModule;
  GeneratorManagerRarity* _rarity;
  double _realAmount;
  Handle<GeneratorManagerController> _selectedManager;

 public:
  int Amount;
};

}  // namespace bw

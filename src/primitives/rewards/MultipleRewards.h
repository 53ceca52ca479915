// Rewards that combine others: several granted as one, one picked by weight, one of two chosen by a condition.
#pragma once
#include "primitives/holders/ConfigHolder.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

class MultipleRewards : public IReward {
 public:
  MultipleRewards() = default;
  explicit MultipleRewards(std::vector<std::unique_ptr<IReward>> rewards) : _rewards(std::move(rewards)) {}
  std::vector<std::unique_ptr<IReward>>& Rewards() { return _rewards; }
  template <class T>
  T* Get() const {
    for (auto& r : _rewards)
      if (auto* t = dynamic_cast<T*>(r.get())) return t;
    return nullptr;
  }
  std::unique_ptr<IRewardController> GetController() override;
  void Describe(Fields& fields) override { BlockFields{fields}("_rewards", "rewards", _rewards); }

 private:
  std::vector<std::unique_ptr<IReward>> _rewards;
};

class MultipleRewardsController : public IRewardController {
 public:
  explicit MultipleRewardsController(MultipleRewards& rewards);
  MultipleRewards& Rewards() { return _rewards; }
  // One per child, in order: the reward popup shows them one after another.
  const std::vector<std::unique_ptr<IRewardController>>& RewardControllers() const { return _rewardControllers; }
  void Take() override;
  void Multiply(double amount) override;

 private:
  MultipleRewards& _rewards;
  std::vector<std::unique_ptr<IRewardController>> _rewardControllers;
};

// One weighted entry of a random reward.
class RandomRewardChances : public Describable, public IPickChances<IRewardController*> {
 public:
  RandomRewardChances() = default;
  RandomRewardChances(std::unique_ptr<IReward> reward, float chances, bool cacheController)
      : _reward(std::move(reward)), _chances(chances), _cacheController(cacheController) {}
  void Setup(int index) { _index = index; }
  int Index() const { return _index; }
  IReward* Reward() const { return _reward.get(); }
  float Chances() const override { return _chances; }
  bool CacheController() const { return _cacheController; }
  // The cached controller, or a new one on every read; null for an entry without a reward.
  IRewardController* RewardController();
  IRewardController* Pick() override { return RewardController(); }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_reward", "rewardConfig", _reward);
    f("_chances", "chances", _chances);
    f("_cacheController", "cacheController", _cacheController);
  }

 private:
  std::unique_ptr<IReward> _reward;
  float _chances = 0;
  bool _cacheController = false;
  int _index = 0;
  std::unique_ptr<IRewardController> _rewardController;
};

class RandomReward : public IReward {
 public:
  RandomReward() = default;
  explicit RandomReward(std::vector<RandomRewardChances> chances) : _rewardsChances(std::move(chances)) {}
  std::vector<RandomRewardChances>& RewardsChances() { return _rewardsChances; }
  std::unique_ptr<IRewardController> GetController() override;
  void Describe(Fields& fields) override { BlockFields{fields}("_rewardsChances", "rewardsChances", _rewardsChances); }

 private:
  std::vector<RandomRewardChances> _rewardsChances;
};

class RandomRewardController : public IRewardController {
 public:
  explicit RandomRewardController(RandomReward& reward);
  RandomReward& Reward() { return _reward; }
  // The entry granted by the last Take; null before the first.
  RandomRewardChances* PickedReward() const { return _pickedReward; }
  void Take() override;
  void Multiply(double amount) override;

 private:
  RandomReward& _reward;
  RandomRewardChances* _pickedReward = nullptr;
};

class SelectiveReward : public IReward {
 public:
  SelectiveReward() = default;
  SelectiveReward(std::unique_ptr<ICondition> condition, std::unique_ptr<IReward> completed,
                  std::unique_ptr<IReward> uncompleted)
      : _selectCondition(std::move(condition)),
        _completedReward(std::move(completed)),
        _uncompletedReward(std::move(uncompleted)) {}
  ICondition* SelectCondition() const { return _selectCondition.get(); }
  IReward* CompletedReward() const { return _completedReward.get(); }
  IReward* UncompletedReward() const { return _uncompletedReward.get(); }
  std::unique_ptr<IRewardController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_selectCondition", "selectCondition", _selectCondition, ConfigRule::Required);
    f("_completedReward", "completedReward", _completedReward, ConfigRule::Required);
    f("_uncompletedReward", "uncompletedReward", _uncompletedReward, ConfigRule::Required);
  }

 private:
  std::unique_ptr<ICondition> _selectCondition;
  std::unique_ptr<IReward> _completedReward;
  std::unique_ptr<IReward> _uncompletedReward;
};

// Grants the uncompleted reward until its condition completes, then the completed one for good.
class SelectiveRewardController : public IRewardController, public Owner {
 public:
  explicit SelectiveRewardController(SelectiveReward& reward);
  ~SelectiveRewardController() override;
  Event<> OnRewardChange;
  IReward* SelectedReward() const { return _selectedReward; }
  // The controller of the selected reward, made on first use and made again when the selection changes.
  IRewardController* SelectedRewardController();
  void Take() override;
  void Multiply(double amount) override;

 private:
  void OnConditionComplete(IConditionController& controller);
  SelectiveReward& _reward;
  std::unique_ptr<IConditionController> _conditionController;
  std::unique_ptr<IConditionController> _finishedCondition;
  IReward* _selectedReward = nullptr;
  std::unique_ptr<IRewardController> _selectedRewardController;
};

}  // namespace bw

// A runner level's missions: collect common items, collect rare items, reach a distance. Goals and rewards follow
// the level; progress lasts over every run of a level and is saved with the event game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "primitives/holders/Blocks.h"
#include "seasons/domain/SeasonEventStateData.h"

namespace bw {

class EndlessRunnerSettings;
class EndlessRunnerController;

class EndlessRunnerMission : public Describable {
 public:
  void Describe(Fields& f) override {
    f.Required("_condition", _condition);
    f.Required("_rewardAmountEquation", _rewardAmountEquation);
  }
  double CurrentValue() const { return _currentValue; }
  double ConditionValue() const { return _conditionValue; }
  double RewardAmountValue() const { return _rewardAmountValue; }
  bool IsClaimed() const { return _isClaimed; }
  bool IsComplete() const { return _currentValue >= _conditionValue; }

  void Setup(EndlessRunnerSettings& settings, int level);
  void LoadData(const EndlessRunnerMissionData& data, int level);
  // A new level: goal and reward for it, progress 0, neither complete nor claimed.
  void ResetMission(int level);
  void Claim();
  // Only a better value counts; it never announces completion.
  void Set(double value);
  virtual void Add(double value);
  virtual void Remove(double value);
  virtual std::string GetIconKey() const = 0;
  virtual std::string GetItemKey() const = 0;
  // For missions made in code: the goal and the reward from the level.
  void SetEquations(std::unique_ptr<IEquation> condition, std::unique_ptr<IEquation> reward) {
    _condition = std::move(condition);
    _rewardAmountEquation = std::move(reward);
  }
  EndlessRunnerMissionData Data() const {
    EndlessRunnerMissionData data;
    data.progress = _currentValue;
    data.isClaimed = _isClaimed;
    return data;
  }

  Event<double> OnChangeValue;

 protected:
  void Goals(int level);
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;

 private:
  std::unique_ptr<IEquation> _condition;
  std::unique_ptr<IEquation> _rewardAmountEquation;
  double _currentValue = 0;
  double _conditionValue = 0;
  double _rewardAmountValue = 0;
  bool _isComplete = false;
  bool _isClaimed = false;
};

class CommonItemMission : public EndlessRunnerMission {
 public:
  std::string GetIconKey() const override;
  std::string GetItemKey() const override;
};

class RareItemMission : public EndlessRunnerMission {
 public:
  std::string GetIconKey() const override;
  std::string GetItemKey() const override;
};

class DistanceMission : public EndlessRunnerMission {
 public:
  std::string GetIconKey() const override;
  std::string GetItemKey() const override { return {}; }
};

}  // namespace bw

// Rewards that drive production: a time jump paying a span of the restaurant's income, opening a line, and
// raising a line's base level.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "primitives/holders/ConfigHolder.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

class TimeJumpReward : public IReward {
 public:
  TimeJumpReward() = default;
  TimeJumpReward(MergeableGeneratorsModule* module, EconomyModule* economy, const std::vector<std::string>& currencies,
                 int time, bool useCurrent);
  void Describe(Fields& f) override;
  std::unique_ptr<IRewardController> GetController() override;
  bool UseCurrentGeneratorsModule() const { return _useCurrentGeneratorsModule; }
  int Time() const { return _time; }
  const std::string& ViewKey() const { return _viewKey; }
  // The fixed module, or with the flag the current scene's first production module that collects one of the
  // listed currencies.
  MergeableGeneratorsModule* GeneratorsModule() const;
  double GetReward() const;

  // Config JSON carries the fixed module, or with the flag the currencies, by their keys.
  void DescribeConfig(ConfigFields& config);
  bool _useCurrentGeneratorsModule = false;
  std::vector<AssetRef<CurrencyController>> _availableRewardCurrencies;
  AssetRef<MergeableGeneratorsModule> _generatorsModule;
  int32_t _time = 0;
  std::string _viewKey;
};

class TimeJumpRewardController : public IRewardController {
 public:
  explicit TimeJumpRewardController(TimeJumpReward& reward) : _reward(reward) {}
  TimeJumpReward& Reward() const { return _reward; }
  double RewardValue() const { return _rewardValue; }
  double CalcRewardValue() const;
  void Take() override;
  // Scales what Take pays and CalcRewardValue reports; calls accumulate.
  void Multiply(double amount) override { _factor *= amount; }

 private:
  TimeJumpReward& _reward;
  double _rewardValue = 0;
  double _factor = 1;
};

// The two line rewards exist only as authored.
class UnlockGeneratorReward : public IReward {
 public:
  void Describe(Fields& f) override { f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel); }
  std::unique_ptr<IRewardController> GetController() override;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
};

class UnlockGeneratorRewardController : public IRewardController {
 public:
  explicit UnlockGeneratorRewardController(UnlockGeneratorReward& action) : _action(action) {}
  void Take() override;
  void Multiply(double amount) override;

 private:
  UnlockGeneratorReward& _action;
};

class UpgradeBaseLevelReward : public IReward {
 public:
  void Describe(Fields& f) override { f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel); }
  std::unique_ptr<IRewardController> GetController() override;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
};

class UpgradeBaseLevelRewardController : public IRewardController {
 public:
  explicit UpgradeBaseLevelRewardController(UpgradeBaseLevelReward& action) : _action(action) {}
  void Take() override;
  void Multiply(double amount) override;

 private:
  UpgradeBaseLevelReward& _action;
};

}  // namespace bw

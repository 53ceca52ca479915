// The "ManagersByRarity" modifier: a manager-token sector becomes tokens for managers drawn among one rarity's,
// recorded as "key:amount" flags so the same managers and amounts come back from the save.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "liveops/spinwheel/SpinWheelSet.h"
#include "managers/GeneratorManagersModule.h"

namespace bw {

class GeneratorManagerController;
class ManagerTokensRewardController;

class RandomManagerFromRarityModifier : public ISpinWheelSectorModifier {
 public:
  static constexpr const char* kKey = "ManagersByRarity";
  RandomManagerFromRarityModifier(std::vector<GeneratorManagerController*> managers, int managersAmount,
                                  int minTokensAmount, int maxTokensAmount);
  std::string Key() const override { return kKey; }
  SpinWheelSectorModifyResult Modify(SpinWheelSector& sector, const std::vector<std::string>& flags) override;

 private:
  SpinWheelSectorModifyResult Roll(ManagerTokensRewardController& reward);
  bool Reproduce(ManagerTokensRewardController& reward, const std::vector<std::string>& flags);

  std::vector<GeneratorManagerController*> _managers;
  int _managersAmount, _minTokensAmount, _maxTokensAmount;
};

class RandomManagerFromRarityModifierModel : public ISpinWheelSectorModifierModel {
 public:
  void Describe(Fields& f) override {
    f.Required("_rarity", _rarity);
    f.Required("_managersModule", _managersModule);
    f("_managersAmount", _managersAmount);
    f("_minTokensAmount", _minTokensAmount);
    f("_maxTokensAmount", _maxTokensAmount);
  }
  // Over the rarity's managers as they are now.
  std::unique_ptr<ISpinWheelSectorModifier> Get() override;

  AssetRef<GeneratorManagerRarity> _rarity;
  AssetRef<GeneratorManagersModule> _managersModule;
  int _managersAmount = 1;
  int _minTokensAmount = 1;
  int _maxTokensAmount = 2;
};

}  // namespace bw

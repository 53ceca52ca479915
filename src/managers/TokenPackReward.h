// A token pack, the content of a manager chest: card slots and tokens shared among the drawn managers by rarity
// rows, owned managers weighing more, no maxed manager and no manager twice; and the reward that draws it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "managers/ManagerTokenPackModel.h"
#include "managers/ManagerTokensReward.h"

namespace bw {

class TokenPackReward : public IReward {
 public:
  TokenPackReward() = default;
  TokenPackReward(GeneratorManagersModule* module, ManagerTokenPackModel* pack) {
    _managersModule.Set(module);
    _tokenPackModel.Set(pack);
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f.Required("_tokenPackModel", _tokenPackModel);
    f("_managersModule", "managersModule", _managersModule);
    // The pack is carried by its key and found in the managers' settings.
    if (auto* config = f.Config())
      config->Keyed("managerTokenPackModel", _tokenPackModel, [this](auto& key) {
        auto* settings = ManagersModule() ? ManagersModule()->Settings() : nullptr;
        return settings ? settings->GetManagerTokenPackModel(key) : nullptr;
      });
  }
  std::unique_ptr<IRewardController> GetController() override;
  ManagerTokenPackModel* TokenPackModel() const { return _tokenPackModel.Get(); }
  GeneratorManagersModule* ManagersModule() const { return _managersModule.Get(); }

  AssetRef<ManagerTokenPackModel> _tokenPackModel;
  AssetRef<GeneratorManagersModule> _managersModule;
};

class TokenPackRewardController : public IRewardController {
 public:
  explicit TokenPackRewardController(TokenPackReward& reward) : _reward(reward) {}
  TokenPackReward& Reward() const { return _reward; }
  // The last draw, one pair per card; empty before the first take.
  const std::vector<ManagerTokensRewardAmountController>& ManagerTokensRewardAmountControllers() const {
    return _managerTokensRewardAmountControllers;
  }
  void Take() override;
  // Scales what the chest shows, not what the managers received.
  void Multiply(double factor) override;
  std::vector<ManagerTokensRewardAmountController> CalcReward() const;

 private:
  TokenPackReward& _reward;
  std::vector<ManagerTokensRewardAmountController> _managerTokensRewardAmountControllers;
};

}  // namespace bw

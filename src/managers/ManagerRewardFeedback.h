// What the shared reward popup does with the managers' rewards: tokens and a random manager are revealed like
// any reward and end in the level-up celebration of a manager they levelled; content packs show their chest and
// open it. A random reward that drew nobody is not shown at all. Placed beside the popup, it plugs these in.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/scene/Object.h"
#include "framework/behaviours/Behaviours.h"
#include "managers/GeneratorManagersModule.h"

namespace bw {

class ManagerLevelUpView;
class OpenChestView;
class RewardView;

class ManagerRewardFeedback : public UiBehaviour {
 public:
  void Describe(Fields& f) override {
    f("_rewardView", _rewardView);
    f("_openChestView", _openChestView);
    f("_managerLevelUpView", _managerLevelUpView);
    f("_generatorManagersModule", _generatorManagersModule);
  }
  OpenChestView* GetOpenChestView() const { return _openChestView.Get(); }
  ManagerLevelUpView* GetManagerLevelUpView() const { return _managerLevelUpView.Get(); }
  GeneratorManagersModule* ManagersModule() const { return _generatorManagersModule.Get(); }

 protected:
  void Awake() override;

 private:
  Ref<RewardView> _rewardView;
  Ref<OpenChestView> _openChestView;
  Ref<ManagerLevelUpView> _managerLevelUpView;
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
};

}  // namespace bw

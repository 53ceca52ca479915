// The manager chests on offer and their purchase: the list starts from the settings at every set-up (there is no
// save file), the free pack swaps itself in and out, and a purchase takes the reward, pays, and saves the economy.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/FeatureModule.h"
#include "managers/ManagerContentPack.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class ManagerContentPacksModule;

class ManagerContentPacksSettings : public ModuleSettings {
 public:
  void Describe(Fields& f) override {
    ModuleSettings::Describe(f);
    f("_useRemoteConfig", _useRemoteConfig);
    f("_activeContentPacks", _activeContentPacks);
    f.Required("_economyModule", _economyModule);
  }
  void Setup(ManagerContentPacksModule& module);
  const std::vector<AssetRef<ManagerContentPack>>& ActiveContentPacks() const { return _activeContentPacks; }
  EconomyModule* GetEconomyModule() const { return _economyModule.Get(); }

  bool _useRemoteConfig = false;
  std::vector<AssetRef<ManagerContentPack>> _activeContentPacks;
  AssetRef<EconomyModule> _economyModule;
};

class ManagerContentPacksController : public Owner {
 public:
  explicit ManagerContentPacksController(ManagerContentPacksModule& context) : _context(&context) {}

  Event<ManagerContentPack&> OnAddManagerContentPack;
  Event<ManagerContentPack&> OnRemoveManagerContentPack;
  Event<ManagerContentPack&> OnManagerContentPackPurchase;

  void Setup();
  void Dispose();
  const std::vector<ManagerContentPack*>& ActiveContentPacks() const { return _activeContentPacks; }
  bool IsActive(const ManagerContentPack& pack) const;
  void AddManagerContentPack(ManagerContentPack& pack);
  bool RemoveManagerContentPack(ManagerContentPack& pack);
  // The controller of the reward just taken, or null when a priced pack is not affordable.
  std::unique_ptr<IRewardController> PurchaseContentPack(ManagerContentPack& pack);

 private:
  Handle<ManagerContentPacksModule> _context;
  std::vector<ManagerContentPack*> _activeContentPacks;
};

class ManagerContentPacksModule : public FeatureModule<ManagerContentPacksModule, ManagerContentPacksSettings,
                                                       NoSaveFile, ManagerContentPacksController> {
 public:
  ManagerContentPacksController* Controller() const { return Part<ManagerContentPacksController>(); }

 protected:
  void SetupParts(ManagerContentPacksSettings& settings) override {
    settings.Setup(*this);
    SetupEachPart();
  }
};

// A reward of a number of packs of one kind, which other features grant: the pack's own reward, taken that many
// times, never paid for.
class ManagerContentPackReward : public IReward {
 public:
  // Its config name is known to remote documents, yet it is neither written nor read as one.
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    if (f.Config()) throw NotImplemented("a content-pack reward exists only as authored");
    f.Required("_contentPack", _contentPack);
    f("_amount", _amount);
  }
  std::unique_ptr<IRewardController> GetController() override;
  ManagerContentPack* ContentPack() const { return _contentPack.Get(); }
  int Amount() const { return std::max(_amount, 1); }

  AssetRef<ManagerContentPack> _contentPack;
  int _amount = 1;
};

class ManagerContentPackRewardController : public IRewardController {
 public:
  explicit ManagerContentPackRewardController(ManagerContentPackReward& reward)
      : _reward(reward), _realAmount(reward.Amount()) {}
  ManagerContentPackReward& Reward() const { return _reward; }
  int Amount() const { return static_cast<int>(_realAmount); }
  const std::vector<std::unique_ptr<IRewardController>>& ContentPackRewardControllers() const {
    return _contentPackRewardControllers;
  }
  void Take() override;
  void Multiply(double factor) override { _realAmount *= factor; }

 private:
  ManagerContentPackReward& _reward;
  double _realAmount;
  std::vector<std::unique_ptr<IRewardController>> _contentPackRewardControllers;
};

}  // namespace bw

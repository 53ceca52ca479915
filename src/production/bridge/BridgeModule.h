// The bridge of a restaurant: its price, its one-field save file and the module that sets up its controller.
#pragma once
#include <memory>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/prices/CurrencyPrice.h"

namespace bw {

class BridgeController;
class BridgeModule;

class BridgeSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_price", _price);
    f.Required("_economyModule", _economyModule);
  }
  // A currency price: any other kind of price reads as none.
  CurrencyPrice* Price() const { return dynamic_cast<CurrencyPrice*>(_price.get()); }
  void SetPrice(std::unique_ptr<CurrencyPrice> price) { _price = std::move(price); }
  EconomyModule* GetEconomyModule() const { return _economyModule.Get(); }
  void SetEconomyModule(EconomyModule* economy) { _economyModule.Set(economy); }

  std::unique_ptr<IPrice> _price;
  AssetRef<EconomyModule> _economyModule;
};

struct BridgeSaveData : ISaveData<BridgeModule> {
  bool _unlocked = false;
  bool Unlocked() const { return _unlocked; }
  void Fill(BridgeModule& context) override;
  void Describe(Fields& f) override { f("_unlocked", _unlocked); }
};

class BridgePersistenceManager : public PersistenceManager<BridgeModule, BridgeSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

class BridgeModule : public FeatureModule<BridgeModule, BridgeSettings, BridgePersistenceManager, BridgeController> {
 public:
  BridgeModule();
  ~BridgeModule() override;
  BridgeController* Controller() const { return Part<BridgeController>(); }

 protected:
  void InitParts() override;
};

}  // namespace bw

// The production module's settings: a restaurant's lines and warehouses, its collect currency, the offline-earnings
// limits and multipliers and the time-jump options; the same asset carries the save file's writer.
#pragma once
#include <string>
#include <vector>

#include "framework/persistence/PersistenceManager.h"
#include "primitives/economy/EconomyModule.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

// Holds the production data that Describe reads by field name and the getters pass on. The offline
// controller copies the longest paid time and the reward multiplier when it is built and scales
// its own copies, so boosts leave this asset unchanged. It reads the shortest time and the collect
// currency afresh at each payment.
class MergeableGeneratorsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f.Required("_economyModule", _economyModule);
    f("_generators", _generators);
    f("_warehouses", _warehouses);
    f.Required("_collectCurrency", _collectCurrency);
    f("_minOfflineTime", _minOfflineTime);
    f("_maxOfflineTime", _maxOfflineTime);
    f("_offlineRewardMultiplier", _offlineRewardMultiplier);
    f("_offlineRewardVideoMultiplier", _offlineRewardVideoMultiplier);
    f.Required("_minRewardGenerator", _minRewardGenerator);
    f("_useMinRewardOnTimeJumps", _useMinRewardOnTimeJumps);
    f("_useOfflineRewardMultiplierOnTimeJumps", _useOfflineRewardMultiplierOnTimeJumps);
  }
  EconomyModule* GetEconomyModule() const { return _economyModule.Get(); }
  const std::vector<AssetRef<MergeableGeneratorModel>>& Generators() const { return _generators; }
  const std::vector<AssetRef<WarehouseModel>>& Warehouses() const { return _warehouses; }
  CurrencyController* CollectCurrency() const { return _collectCurrency.Get(); }
  float MinOfflineTime() const { return _minOfflineTime; }
  float MaxOfflineTime() const { return _maxOfflineTime; }
  float OfflineRewardMultiplier() const { return _offlineRewardMultiplier; }
  float OfflineRewardVideoMultiplier() const { return _offlineRewardVideoMultiplier; }
  MergeableGeneratorModel* MinRewardGenerator() const { return _minRewardGenerator.Get(); }
  bool UseMinRewardOnTimeJumps() const { return _useMinRewardOnTimeJumps; }
  bool UseOfflineRewardMultiplierOnTimeJumps() const { return _useOfflineRewardMultiplierOnTimeJumps; }
  // The first line with this key, or null.
  MergeableGeneratorModel* GetByKey(const std::string& key) const {
    // Empty references in the list are skipped, and the search runs in list order, so of two lines
    // with the same key the earlier one is found.
    for (auto& g : _generators)
      if (g && g->Key() == key) return g.Get();
    return nullptr;
  }

  AssetRef<EconomyModule> _economyModule;
  std::vector<AssetRef<MergeableGeneratorModel>> _generators;
  std::vector<AssetRef<WarehouseModel>> _warehouses;
  AssetRef<CurrencyController> _collectCurrency;
  // Seconds. The absence must be longer than this: exactly 60 seconds away pays nothing.
  float _minOfflineTime = 60;
  // Seconds, one day by default. It caps the paid time and does not refuse the payment: 100000
  // seconds away are paid as 86400.
  float _maxOfflineTime = 86400;
  // Starting value only; the offline controller multiplies its own copy from here on.
  float _offlineRewardMultiplier = 1;
  float _offlineRewardVideoMultiplier = 2;
  AssetRef<MergeableGeneratorModel> _minRewardGenerator;
  bool _useMinRewardOnTimeJumps = true;
  bool _useOfflineRewardMultiplierOnTimeJumps = false;
};

}  // namespace bw

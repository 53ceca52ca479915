// A restaurant's production: every line and warehouse, the frame tick, the cached income per second with its
// bottleneck rule, the global income multiplier, time jumps, and the funnel of the lines' saves and reports.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/frameloop/UpdateManager.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

class MergeableGeneratorsModule;

class MergeableGeneratorsController : public IMergeableGeneratorHost, public IUpdatable {
 public:
  explicit MergeableGeneratorsController(MergeableGeneratorsModule& module);
  ~MergeableGeneratorsController() override;

  Event<CurrencyController&, double> OnCollect;
  Event<CurrencyController&, double> OnSpend;
  Event<double> OnIncomePerSecondChange;
  Event<double> OnGlobalMultiplierChange;

  void Setup();
  void Init();
  void Dispose();
  void OnUpdate() override;
  std::string Name() const override;

  const std::vector<MergeableGeneratorController*>& Generators() const { return _generators; }
  const std::vector<WarehouseController*>& Warehouses() const { return _warehouses; }
  // The line with this key, or null.
  MergeableGeneratorController* GetGenerator(const std::string& key) const;
  double CachedIncomePerSecond() const { return _cachedIncomePerSecond; }
  double IncomeMultiplier() const override { return _incomeMultiplier; }
  bool IncomePerSecondDirty() const { return _incomePerSecondDirty; }
  MergeableGeneratorsModule* Context() const { return _context.Get(); }

  double GetIncome(float seconds, bool useMinReward, bool useMaxStorage) const;
  double GetIncomePerSecond() const { return GetIncome(1, false, false); }
  double GetTimeJumpIncome(float seconds) const;
  double GetOfflineRewardIncome(float seconds) const { return GetIncome(seconds, false, true); }
  double TimeJump(float seconds) { return TimeJump(seconds, 1); }
  // A time jump scaled by a reward's factor; the factor leaves the income rules alone.
  double TimeJump(float seconds, double factor);

  void AddGlobalPowerMultiplier(double multiplier, bool isTemporary);
  void SubstractGlobalPowerMultiplier(double divider, bool isTemporary);
  void SetIncomePerSecondDirty() override { _incomePerSecondDirty = true; }
  void SendCollect(CurrencyController& currency, double amount) override { OnCollect.Raise(currency, amount); }
  void SendSpend(CurrencyController& currency, double amount) override { OnSpend.Raise(currency, amount); }

  CurrencyController* CollectCurrency() const override;
  std::string SaveFileName() const override;
  float TimeSinceLastSave() const override;
  void SaveGenerators() override;
  void SaveEconomy() override;
  void SaveGeneratorsAndEconomy() override;
  Engine* SaveEngine() const override;

  const MergeableGeneratorData* GetGeneratorSaveData(const MergeableGeneratorModel& model) const;
  const WarehouseData* GetWarehouseSaveData(const WarehouseModel& model) const;

 private:
  std::vector<MergeableGeneratorController*> _generators;
  std::vector<WarehouseController*> _warehouses;
  Handle<MergeableGeneratorsModule> _context;
  double _cachedIncomePerSecond = 0;
  bool _incomePerSecondDirty = false;
  double _incomeMultiplier = 1;
  bool _disposed = false;
};

}  // namespace bw

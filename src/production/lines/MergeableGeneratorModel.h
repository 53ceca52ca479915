// One production line as authored: prices, times, power, slots, currencies, warehouses and starting items, most
// of them equations of the level or of the slot count; it creates and keeps the line's controller.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/holders/Blocks.h"
#include "production/lines/MergeableGeneratorGroup.h"
#include "production/lines/WarehouseModel.h"

namespace bw {

// Holds what is authored for one production line and owns the controller that runs it. The getters
// lend raw pointers, and an equation or asset reference may be null; CalcOrZero accepts that for
// equations. The flags, not the presence of an equation, decide which states a carrier goes
// through and which times the income estimate counts. GetController makes the controller,
// Controller only looks, and Dispose destroys it.
class MergeableGeneratorController;

// An equation that may be missing: a missing one counts as 0.
double CalcOrZero(const IEquation* equation, const std::vector<double>& vars);
// The same for one level, without allocating: the lines ask it of every carrier many times a second.
double CalcOrZero(const IEquation* equation, double level);

class MergeableGeneratorModel : public Asset {
 public:
  ~MergeableGeneratorModel() override;
  void Describe(Fields& f) override;
  // Saved entries are looked up by this key, so a line whose key changes, or whose address does
  // while no key is set, no longer finds its entry.
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }

  // Null before the first GetController and after Dispose. Teardown asks here, so that it does not
  // create a controller just to dispose of it.
  MergeableGeneratorController* Controller() const { return _controller.get(); }
  // Made on the first call and kept until Dispose.
  MergeableGeneratorController& GetController();
  void Dispose();

  IEquation* SlotCostEquation() const { return _slotCostEquation.get(); }
  IEquation* SlotUnlockTimeEquation() const { return _slotUnlockTimeEquation.get(); }
  IEquation* UpgradeBaseItemLevelCostEquation() const { return _upgradeBaseItemLevelCostEquation.get(); }
  IEquation* ItemCostEquation() const { return _itemCostEquation.get(); }
  IEquation* LoadTimeEquation() const { return _loadTimeEquation.get(); }
  IEquation* PowerEquation() const { return _powerEquation.get(); }
  IEquation* MovementTimeEquation() const { return _movementTimeEquation.get(); }
  IEquation* MaxVideosAllowedEquation() const { return _maxVideosAllowedEquation.get(); }
  IEquation* MaxStorageEquation() const { return _maxStorageEquation.get(); }
  // Unloading has no equation of its own: it takes the load time a second time.
  bool HasUnloadTime() const { return _hasUnloadTime; }
  // When set without a movement equation, a trip lasts 0 s and ends on the next tick.
  bool HasMovementTime() const { return _hasMovementTime; }
  double UnlockCost() const { return _unlockCost; }
  uint32_t MinSlots() const { return _minSlots; }
  uint32_t MaxSlots() const { return _maxSlots; }
  // Matters only while the source warehouse is empty: the load then lasts at least MinLoadTime
  // before it may end with nothing.
  bool HasMinLoadTime() const { return _hasMinLoadTime; }
  float MinLoadTime() const { return _minLoadTime; }
  float SlotUnlockVideoTimeReduction() const { return _slotUnlockVideoTimeReduction; }
  float SlotVideoSkipTime() const { return _slotVideoSkipTime; }
  MergeableGeneratorGroup* Group() const { return _mergeableGeneratorGroup.Get(); }
  const std::string& MovementSpeedSuffix() const { return _movementSpeedSuffix; }
  double MovementSpeedBase() const { return _movementSpeedBase; }
  const std::vector<int32_t>& DefaultLevels() const { return _defaultLevels; }
  bool HasMaxStorage() const { return _hasMaxStorage; }
  CurrencyController* PurchaseCurrency() const { return _purchaseItemCurrency.Get(); }
  CurrencyController* UnlockCurrency() const { return _unlockCurrency.Get(); }
  // Null marks a line that produces from nothing. The total income adds such lines up and treats
  // the others as possible bottlenecks.
  WarehouseModel* SourceWarehouse() const { return _sourceWarehouse.Get(); }
  WarehouseModel* TargetWarehouse() const { return _targetWarehouse.Get(); }

  // Power over one cycle of a level, without speeds or line power.
  double EstimateIncomePerSecond(int level, float incomeMultiplier) const;
  // Designers' balancing reports; they change nothing.
  std::string EditorCalcLevelValues(int level, float incomeMultiplier) const;
  // The upper bound comes before the lower one and is itself not tested; an empty range reports no
  // wall.
  std::string EditorDetectHardWalls(int wallTime, int maxLevelIterations, int minLevelIterations,
                                    float incomeMultiplier) const;
  std::string EditorDetectSoftProgression(float softProgressionTime, int maxLevelIterations, int minLevelIterations,
                                          float incomeMultiplier) const;

  std::unique_ptr<IEquation> _slotCostEquation;
  std::unique_ptr<IEquation> _slotUnlockTimeEquation;
  std::unique_ptr<IEquation> _upgradeBaseItemLevelCostEquation;
  std::unique_ptr<IEquation> _itemCostEquation;
  std::unique_ptr<IEquation> _loadTimeEquation;
  bool _hasUnloadTime = false;
  std::unique_ptr<IEquation> _powerEquation;
  bool _hasMovementTime = false;
  std::unique_ptr<IEquation> _movementTimeEquation;
  double _unlockCost = 0;
  // Authored slot counts outside the unsigned 32-bit range are clamped when read.
  uint32_t _minSlots = 0;
  uint32_t _maxSlots = 0;
  bool _hasMinLoadTime = false;
  float _slotUnlockVideoTimeReduction = 0;
  float _slotVideoSkipTime = 0;
  std::unique_ptr<IEquation> _maxVideosAllowedEquation;
  AssetRef<MergeableGeneratorGroup> _mergeableGeneratorGroup;
  std::string _movementSpeedSuffix;
  double _movementSpeedBase = 0;
  float _minLoadTime = 0;
  std::vector<int32_t> _defaultLevels;
  bool _hasMaxStorage = false;
  std::unique_ptr<IEquation> _maxStorageEquation;
  AssetRef<CurrencyController> _purchaseItemCurrency;
  AssetRef<CurrencyController> _unlockCurrency;
  AssetRef<WarehouseModel> _sourceWarehouse;
  AssetRef<WarehouseModel> _targetWarehouse;

 private:
  // Price of one item of the level, from the item cost equation and the value 2^(level - 1).
  double PurchaseCost(int level) const;
  // Declared after the equations and references, so it is destroyed before them and they outlive
  // the controller built on this model.
  std::unique_ptr<MergeableGeneratorController> _controller;
  std::string _key;
};

}  // namespace bw

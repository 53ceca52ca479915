// One production line at run time: its board of items, queue, base level, unlock, slot timer, multipliers,
// storage and income; the player's operations on it and the save and spend reports they make.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "production/lines/IMergeableGeneratorHost.h"
#include "production/lines/MergeableGeneratorItemController.h"
#include "production/lines/MergeableGeneratorModel.h"

namespace bw {

// Declares a production line and the record it is saved as. A line is constructed from its model,
// started by one of the two Setup calls, driven by Tick and the player's operations, and cut off
// by Dispose. The record is built from a line through its getters, and the second Setup turns such
// a record back into a line. Changes are announced through the events, while saving and spend
// reports go through the host.
class MergeableGeneratorController;

// A line's save record.
struct MergeableGeneratorData : Describable {
  // One entry per slot, so its length is also the slot count; an empty slot has level 0.
  std::vector<MergeableGeneratorItemData> _items;
  // Levels of items waiting for a free slot, oldest first.
  std::vector<int32_t> _itemsQueue;
  uint64_t _itemsBoughtTotalValue = 0;
  std::string _key;
  bool _unlocked = false;
  // Holds the line's base level, under another name than at run time.
  int32_t _itemBuyLevel = 1;
  bool _unlockingSlot = false;
  // Time left at the moment of saving; loading subtracts the time since then.
  float _remainingSlotUnlockTime = 0;
  int32_t _maxItemUnlocked = 1;
  int32_t _timesWatchedVideo = 0;

  MergeableGeneratorData() = default;
  explicit MergeableGeneratorData(const MergeableGeneratorController& line);
  const std::string& Key() const { return _key; }
  void Describe(Fields& f) override {
    f("_items", _items);
    f("_itemsQueue", _itemsQueue);
    f("_itemsBoughtTotalValue", _itemsBoughtTotalValue);
    f("_key", _key);
    f("_unlocked", _unlocked);
    f("_itemBuyLevel", _itemBuyLevel);
    f("_unlockingSlot", _unlockingSlot);
    f("_remainingSlotUnlockTime", _remainingSlotUnlockTime);
    f("_maxItemUnlocked", _maxItemUnlocked);
    f("_timesWatchedVideo", _timesWatchedVideo);
  }
};

// Handlers of its events may dispose of or destroy the line, so code that calls an operation from
// outside should not assume that the line still exists afterwards.
class MergeableGeneratorController : public Owner {
 public:
  using Item = MergeableGeneratorItemController;

  explicit MergeableGeneratorController(MergeableGeneratorModel& model);
  ~MergeableGeneratorController() override;

  void Setup(IMergeableGeneratorHost& host);
  void Setup(IMergeableGeneratorHost& host, const MergeableGeneratorData& data);
  void Dispose();
  void Tick(float elapsed);

  // --- state
  MergeableGeneratorModel& Model() const { return *_model; }
  // False after Dispose; Model dereferences the pointer and must not be called then.
  bool HasModel() const { return _model != nullptr; }
  const std::string& Key() const { return _key; }
  IMergeableGeneratorHost* Host() const { return _host.Get(); }
  const std::vector<std::unique_ptr<Item>>& Items() const { return _items; }
  // Returns null past the end, but an empty slot still returns its item, at level 0.
  Item* ItemAt(size_t index) const { return index < _items.size() ? _items[index].get() : nullptr; }
  size_t SlotCount() const { return _items.size(); }
  const std::vector<int32_t>& ItemsQueue() const { return _itemsQueue; }
  uint64_t ItemsBoughtTotalValue() const { return _itemsBoughtTotalValue; }
  bool Unlocked() const { return _unlocked; }
  bool IsSetup() const { return _isSetup; }
  int BaseItemLevel() const { return _baseItemLevel; }
  int MaxItemUnlocked() const { return _maxItemUnlocked; }
  bool UnlockingSlot() const { return _unlockingSlot; }
  float RemainingSlotUnlockTime() const { return _remainingSlotUnlockTime; }
  int TimesWatchedVideo() const { return _timesWatchedVideo; }
  double PowerMultiplier() const { return _powerMultiplier; }
  double PowerTemporaryMultiplier() const { return _powerTemporaryMultiplier; }
  double Power() const { return _power; }
  float LoadSpeedMultiplier() const { return _loadSpeedMultiplier; }
  float LoadSpeedTemporaryMultiplier() const { return _loadSpeedTemporaryMultiplier; }
  float MovementSpeedMultiplier() const { return _movementSpeedMultiplier; }
  float MovementSpeedTemporaryMultiplier() const { return _movementSpeedTemporaryMultiplier; }
  float CostReductionMultiplier() const { return _costReductionMultiplier; }
  WarehouseController* SourceWarehouse() const { return _sourceWarehouse; }
  WarehouseController* TargetWarehouse() const { return _targetWarehouse; }
  double UnlockCost() const { return _model ? _model->UnlockCost() : 0; }
  IEquation* MaxVideosAllowedEquation() const { return _maxVideosAllowedEquation; }
  // The equation is not owned and must outlive its use here. Setup puts back the model's own, so a
  // replacement has to be set after it.
  void SetMaxVideosAllowedEquation(IEquation* equation) { _maxVideosAllowedEquation = equation; }

  // --- computed values
  double BuyItemCost() const;
  double UpgradeBaseLevelCost() const;
  double SlotBuyCost() const;
  float SlotUnlockTime() const;
  double MaxStorage() const;
  double RemainingStorage() const;
  // Tests the same conditions as Tick, apart from the model.
  bool CanGenerate() const { return _unlocked && RemainingStorage() > 0; }
  uint64_t GetTotalItemsValue() const;
  int GetHighestItemLevel() const;

  // --- events
  Event<> OnSetup;
  Event<> OnUnlock;
  Event<Item&> OnItemAdd;
  Event<Item&, Item&> OnItemMerge;  // source, target
  Event<MergeableGeneratorController&, int, int> OnItemMove;
  // The number is the new highest level, not the count of levels gained.
  Event<MergeableGeneratorController&, int> OnUnlockNewItem;
  Event<MergeableGeneratorController&, int> OnUpgradeItemsBaseLevel;
  // Carries the new number of slots, and is raised before OnSlotBuy.
  Event<int> OnSlotsSizeChange;
  Event<> OnSlotBuy;
  // Means that the timer has run out; the slot is added only when TryUnlockSlot is called.
  Event<> OnUnlockSlotAvailable;
  Event<float> OnCostReductionMultiplierChange;

  // --- player and reward operations
  void TryMove(int indexFrom, int indexTo);
  bool CanMerge(const Item* source, const Item* target) const;
  void Merge(Item* source, Item* target);
  bool AddItem(bool addToQueue, bool active, int level, bool addValue);
  bool TryAddFromQueue(Item* ignored = nullptr);
  bool CanBuyItem() const;
  bool TryBuyItem();
  bool CanPurchaseBaseLevel() const;
  bool TryPurchaseBaseLevel();
  void UpgradeBaseLevel();
  bool CheckUnlockItem();
  bool CanPurchaseUnlock() const;
  bool PurchaseUnlock();
  void Unlock();
  bool CanBuySlot() const;
  bool BuySlot();
  void ReduceSlotUnlockTime(float seconds);
  bool CanUnlockSlot() const;
  bool TryUnlockSlot();
  bool CanWatchReduceSlotUnlockTimeVideo() const;
  bool VideoReduceSlotUnlockTime();

  // --- multipliers
  void ImprovePowerMultiplier(double multiplier, bool isTemporary);
  void DecreasePowerMultiplier(double divider, bool isTemporary);
  // Changes only the total power, leaving the two tracked multipliers as they are.
  void MultiplyPower(double multiplier);
  void ImproveLoadSpeedMultiplier(float increment, bool isTemporary);
  void ImproveMovementSpeedMultiplier(float increment, bool isTemporary);
  void ImproveCostReductionMultiplier(float increment);

  // --- carry cycle
  double PickUp(double amount);
  void Drop(double amount);

  // --- income
  double GetItemTimeGeneration(float seconds, int level, bool includeTemporaryMultipliers) const;
  // With useMaxStorage the result is limited to the room left at present. The host's income
  // multiplier is not included.
  double GetTimeGeneration(float seconds, bool includeTemporaryMultipliers, bool useMaxStorage) const;

  // --- maintenance
  void SetAllItemsLevel(int level);
  void RemoveAllItemsValue();

 private:
  void ResetMultipliers();
  void AddBoughtValue(uint64_t value);
  void SaveGenerators();
  void SaveEconomy();
  void SaveGeneratorsAndEconomy();
  Engine* HostEngine() const;  // for the change that a purchase saves
  void SetIncomePerSecondDirty();
  void SendSpend(CurrencyController* currency, double amount);

  // Borrowed, and null after Dispose, which is why most calculations test it first.
  MergeableGeneratorModel* _model;
  // A copy of the model's key, so Key still works after Dispose.
  std::string _key;
  WarehouseController* _sourceWarehouse = nullptr;
  WarehouseController* _targetWarehouse = nullptr;
  Handle<IMergeableGeneratorHost> _host;
  // The index is the slot. Moves reorder the pointers, so an index does not identify an item for
  // long.
  std::vector<std::unique_ptr<Item>> _items;
  // Feeds the item price and stays at the 64-bit maximum once it gets there.
  uint64_t _itemsBoughtTotalValue = 0;
  bool _unlocked = false;
  int32_t _baseItemLevel = 1;
  bool _isSetup = false;
  bool _unlockingSlot = false;
  float _remainingSlotUnlockTime = 0;
  double _powerMultiplier = 1;
  double _powerTemporaryMultiplier = 1;
  // The factor used for loads and income; it contains both multipliers above and whatever was
  // applied through MultiplyPower directly.
  double _power = 1;
  float _loadSpeedMultiplier = 1;
  // A part of the load speed multiplier, not an addition to it.
  float _loadSpeedTemporaryMultiplier = 0;
  float _movementSpeedMultiplier = 1;
  float _movementSpeedTemporaryMultiplier = 0;
  // Share taken off the item price, kept from 0 to 1.
  float _costReductionMultiplier = 0;
  // Only rises between set-ups, so a level is announced as new once.
  int32_t _maxItemUnlocked = 1;
  std::vector<int32_t> _itemsQueue;
  // Ads watched for the slot now unlocking.
  int32_t _timesWatchedVideo = 0;
  IEquation* _maxVideosAllowedEquation = nullptr;
};

}  // namespace bw

// The production save record: when it was written, one entry per line and one per warehouse, by field name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/persistence/PersistenceManager.h"
#include "production/lines/MergeableGeneratorItemController.h"
#include "production/lines/WarehouseModel.h"

namespace bw {

class MergeableGeneratorController;
class MergeableGeneratorsModule;

struct MergeableGeneratorData : Describable {
  std::vector<MergeableGeneratorItemData> _items;
  std::vector<int32_t> _itemsQueue;
  uint64_t _itemsBoughtTotalValue = 0;
  std::string _key;
  bool _unlocked = false;
  int32_t _itemBuyLevel = 1;
  bool _unlockingSlot = false;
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

struct MergeableGeneratorsSaveData : ISaveData<MergeableGeneratorsModule> {
  double _saveTimestamp = 0;
  std::vector<MergeableGeneratorData> _generators;
  std::vector<WarehouseData> _warehouses;
  // Whether the record holds the arrays at all: a file never written has none.
  bool _hasGenerators = false;
  bool _hasWarehouses = false;

  double SaveTimestamp() const { return _saveTimestamp; }
  bool HasGenerators() const { return _hasGenerators; }
  bool HasWarehouses() const { return _hasWarehouses; }
  const MergeableGeneratorData* GetGenerator(const std::string& key) const;
  const WarehouseData* GetWarehouse(const std::string& key) const;
  void Fill(MergeableGeneratorsModule& module) override;
  void Describe(Fields& f) override {
    if (f.Reading()) {
      _hasGenerators = f.Has("_generators");
      _hasWarehouses = f.Has("_warehouses");
    }
    f("_saveTimestamp", _saveTimestamp);
    f("_generators", _generators);
    f("_warehouses", _warehouses);
  }
};

}  // namespace bw

// The production save record: when it was written, one entry per line and one per warehouse, by field name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/persistence/PersistenceManager.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

class MergeableGeneratorsModule;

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

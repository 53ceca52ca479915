// The production module's save at a stop, and its save record's look-ups and fill.
#include "production/module/MergeableGeneratorsModule.h"

#include "framework/modules/ModulesManager.h"
#include "framework/time/TimeHelper.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, MergeableGeneratorsModule, "MergeableGeneratorsModule");
BW_REGISTER_TYPE(Asset, MergeableGeneratorsSettings, "MergeableGeneratorsSettings");

// --- save record

const MergeableGeneratorData* MergeableGeneratorsSaveData::GetGenerator(const std::string& key) const {
  for (auto& g : _generators)
    if (g._key == key) return &g;
  return nullptr;
}

const WarehouseData* MergeableGeneratorsSaveData::GetWarehouse(const std::string& key) const {
  for (auto& w : _warehouses)
    if (w._key == key) return &w;
  return nullptr;
}

void MergeableGeneratorsSaveData::Fill(MergeableGeneratorsModule& module) {
  if (Engine* engine = module.GetEngine()) _saveTimestamp = engine->Service<TimeHelper>().GetTimestamp();
  _generators.clear();
  _warehouses.clear();
  if (auto* controller = module.Controller()) {
    for (auto* line : controller->Generators()) _generators.emplace_back(*line);
    for (auto* warehouse : controller->Warehouses()) _warehouses.emplace_back(*warehouse);
  }
  _hasGenerators = _hasWarehouses = true;
}

// --- module

MergeableGeneratorsModule::MergeableGeneratorsModule() = default;
MergeableGeneratorsModule::~MergeableGeneratorsModule() = default;

void MergeableGeneratorsModule::SaveAtStop(MergeableGeneratorsPersistenceManager& persistence) {
  // Paid changes survive a restaurant switch, and the next load measures its time away from now rather than from
  // an old save.
  if (persistence.ModuleReady() || persistence.IsDirty()) persistence.Save();
}

}  // namespace bw

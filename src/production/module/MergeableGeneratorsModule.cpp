// The production module's set-up, initialisation and stop, and its save file's timestamps and save paths.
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

MergeableGeneratorsModule::~MergeableGeneratorsModule() {
  if (_controller) _controller->Dispose();
  if (_offline) _offline->Dispose();
  if (_persistence) _persistence->Dispose();
}

void MergeableGeneratorsModule::RunSetup(Callback callback) {
  if (Settings()) {
    _persistence = std::make_unique<MergeableGeneratorsPersistenceManager>(*this, *Settings());
    _controller = std::make_unique<MergeableGeneratorsController>(*this);
    _offline = std::make_unique<MergeableGeneratorsOfflineController>(*this);
    _controller->Setup();
  }
  CallNextFrame(std::move(callback));
}

void MergeableGeneratorsModule::RunInit(Callback callback) {
  if (_controller) _controller->Init();
  if (_offline) _offline->Init();
  CallNextFrame(std::move(callback));
}

void MergeableGeneratorsModule::Stop() {
  // Saved before anything is disposed: paid changes survive a restaurant switch, and the next load measures
  // its time away from now rather than from an old save.
  if (_persistence && (_persistence->ModuleReady() || _persistence->IsDirty())) _persistence->Save();
  Module::Stop();
  if (_controller) _controller->Dispose();
  if (_offline) _offline->Dispose();
  if (_persistence) _persistence->Dispose();
  _controller.reset();
  _offline.reset();
  _persistence.reset();
}

}  // namespace bw

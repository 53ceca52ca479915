// The production module's set-up, initialisation and stop, and its save file's timestamps and save paths.
#include "production/module/MergeableGeneratorsModule.h"

#include "engine/routines/Routine.h"
#include "framework/modules/ModulesManager.h"
#include "framework/time/TimeHelper.h"
#include "production/offline/MergeableGeneratorsOfflineController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, MergeableGeneratorsModule, "MergeableGeneratorsModule");
BW_REGISTER_TYPE(Asset, MergeableGeneratorsSettings, "MergeableGeneratorsSettings");

// --- save record

MergeableGeneratorData::MergeableGeneratorData(const MergeableGeneratorController& line)
    : _itemsQueue(line.ItemsQueue()),
      _itemsBoughtTotalValue(line.ItemsBoughtTotalValue()),
      _key(line.Key()),
      _unlocked(line.Unlocked()),
      _itemBuyLevel(line.BaseItemLevel()),
      _unlockingSlot(line.UnlockingSlot()),
      _remainingSlotUnlockTime(line.RemainingSlotUnlockTime()),
      _maxItemUnlocked(line.MaxItemUnlocked()),
      _timesWatchedVideo(line.TimesWatchedVideo()) {
  for (auto& item : line.Items()) _items.emplace_back(*item);
}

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
  if (Engine* engine = module.GetEngine()) _saveTimestamp = TimeHelper::Of(*engine).GetTimestamp();
  _generators.clear();
  _warehouses.clear();
  if (auto* controller = module.Controller()) {
    for (auto* line : controller->Generators()) _generators.emplace_back(*line);
    for (auto* warehouse : controller->Warehouses()) _warehouses.emplace_back(*warehouse);
  }
  _hasGenerators = _hasWarehouses = true;
}

// --- persistence

double MergeableGeneratorsPersistenceManager::Now() const {
  Module* module = Context();
  Engine* engine = module ? module->GetEngine() : nullptr;
  return engine ? TimeHelper::Of(*engine).GetTimestamp() : 0.0;
}

double MergeableGeneratorsPersistenceManager::LoadTimestamp() {
  if (_loadTimestamp <= 0) _loadTimestamp = Now();
  return _loadTimestamp;
}

float MergeableGeneratorsPersistenceManager::TimeSinceLastSave() {
  if (!HasData() || Data()._saveTimestamp == 0) return 0;
  if (_timeSinceLastUpdate > 0) return _timeSinceLastUpdate;
  _timeSinceLastUpdate = static_cast<float>(LoadTimestamp() - Data()._saveTimestamp);
  return _timeSinceLastUpdate;
}

MergeableGeneratorsSaveData& MergeableGeneratorsPersistenceManager::Load() {
  _loadTimestamp = Now();
  return PersistenceManager::Load();
}

void MergeableGeneratorsPersistenceManager::SetData(std::unique_ptr<MergeableGeneratorsSaveData> data,
                                                    std::string filename, bool async) {
  _loadTimestamp = Now();
  PersistenceManager::SetData(std::move(data), std::move(filename), async);
}

bool MergeableGeneratorsPersistenceManager::Save() {
  if (Disposed()) return false;
  if (!HasData()) Load();
  return PersistenceManager::Save();
}

namespace {
Routine SaveNextFrame(MergeableGeneratorsPersistenceManager& manager, Callback onEnd) {
  co_await NextFrame();
  // The routine belongs to the manager, so it cannot outlive it; a disposed manager refuses the write.
  if (!manager.HasData()) manager.Load();
  manager.PersistenceManager::SaveAsync(std::move(onEnd));
}
}  // namespace

void MergeableGeneratorsPersistenceManager::SaveAsync(Callback onEnd) {
  Module* module = Context();
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (!engine || Disposed()) return;
  Routines::Of(*engine).Start(*this, SaveNextFrame(*this, std::move(onEnd)), "ProductionSave");
}

bool MergeableGeneratorsPersistenceManager::ModuleReady() const {
  Module* module = Context();
  if (!module || !module->IsInitialized()) return false;
  ModulesManager* list = module->GetModulesManager();
  return list && list->IsLoaded();
}

void MergeableGeneratorsPersistenceManager::OnPause() {
  if (!ModuleReady()) return;
  Save();
  ResetTimes();
}

void MergeableGeneratorsPersistenceManager::Dispose() {
  // Pending one-frame saves end here: after a stop nothing of this module may reach the file.
  Module* module = Context();
  if (Engine* engine = module ? module->GetEngine() : nullptr) Routines::Of(*engine).StopAll(*this);
  PersistenceManager::Dispose();
}

// --- module

namespace {
Routine NextFrameThen(Callback callback) {
  co_await NextFrame();
  callback();
}
}  // namespace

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
  StartRoutine(NextFrameThen(std::move(callback)));
}

void MergeableGeneratorsModule::RunInit(Callback callback) {
  if (_controller) _controller->Init();
  if (_offline) _offline->Init();
  StartRoutine(NextFrameThen(std::move(callback)));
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

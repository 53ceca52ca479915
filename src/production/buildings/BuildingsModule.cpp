// The buildings module's set-up and initialisation, its stop, the save record, and the save paths that keep the
// time of each save so the next load can subtract the time away.
#include "production/buildings/BuildingsModule.h"

#include "engine/routines/Routine.h"
#include "framework/modules/ModulesManager.h"
#include "framework/time/TimeHelper.h"
#include "production/buildings/BuildingsController.h"

namespace bw {

BW_REGISTER_TYPE(Asset, BuildingsModule, "BuildingsModule");
BW_REGISTER_TYPE(Asset, BuildingsSettings, "BuildingsSettings");

// --- save record

BuildingData::BuildingData(const BuildingController& controller)
    : _key(controller.Model().Key()),
      _level(controller.Level()),
      _upgrading(controller.Upgrading()),
      _remainingUpgradeTime(controller.RemainingUpgradeTime()),
      _timesWatchedVideo(controller.TimesWatchedVideo()) {}

void BuildingsSaveData::Fill(BuildingsModule& context) {
  if (Engine* engine = context.GetEngine()) _saveTimestamp = TimeHelper::Of(*engine).GetTimestamp();
  _buildings.clear();
  if (auto* controller = context.Controller())
    for (auto* building : controller->Buildings()) _buildings.emplace_back(*building);
  _hasBuildings = true;
}

// --- persistence

BuildingsPersistenceManager::BuildingsPersistenceManager(BuildingsModule& context, BuildingsSettings& settings)
    : PersistenceManager(context, settings) {}

double BuildingsPersistenceManager::Now() const {
  Module* module = Context();
  Engine* engine = module ? module->GetEngine() : nullptr;
  return engine ? TimeHelper::Of(*engine).GetTimestamp() : 0.0;
}

double BuildingsPersistenceManager::LoadTimestamp() {
  if (_loadTimestamp <= 0) _loadTimestamp = Now();
  return _loadTimestamp;
}

float BuildingsPersistenceManager::TimeSinceLastSave() {
  if (!HasData() || Data()._saveTimestamp == 0) return 0;
  if (_timeSinceLastUpdate > 0) return _timeSinceLastUpdate;
  const float since = static_cast<float>(LoadTimestamp() - Data()._saveTimestamp);
  // A negative difference (the clock set back) is answered but worked out again on the next read.
  if (since > 0) _timeSinceLastUpdate = since;
  return since;
}

BuildingsSaveData& BuildingsPersistenceManager::Load() {
  _loadTimestamp = Now();
  return PersistenceManager::Load();
}

void BuildingsPersistenceManager::SetData(std::unique_ptr<BuildingsSaveData> data, std::string filename, bool async) {
  _loadTimestamp = Now();
  PersistenceManager::SetData(std::move(data), std::move(filename), async);
}

bool BuildingsPersistenceManager::Save() {
  if (Disposed()) return false;
  // The record was let go at initialisation; reading the file again also stamps the load.
  if (!HasData()) Load();
  return PersistenceManager::Save();
}

namespace {
Routine SaveNextFrame(BuildingsPersistenceManager& manager, Callback onEnd) {
  co_await NextFrame();
  if (!manager.HasData()) manager.Load();
  manager.PersistenceManager::SaveAsync(std::move(onEnd));
}
}  // namespace

void BuildingsPersistenceManager::SaveAsync(Callback onEnd) {
  Module* module = Context();
  Engine* engine = module ? module->GetEngine() : nullptr;
  if (!engine || Disposed()) return;
  Routines::Of(*engine).Start(*this, SaveNextFrame(*this, std::move(onEnd)), "BuildingsSave");
}

void BuildingsPersistenceManager::OnPause() {
  Module* module = Context();
  ModulesManager* list = module ? module->GetModulesManager() : nullptr;
  if (!module || !module->IsInitialized() || !list || !list->IsLoaded()) return;
  Save();
  _loadTimestamp = 0;
  _timeSinceLastUpdate = 0;
}

void BuildingsPersistenceManager::Dispose() {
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

BuildingsModule::BuildingsModule() = default;

BuildingsModule::~BuildingsModule() { Dispose(); }

void BuildingsModule::RunSetup(Callback callback) {
  if (Settings()) {
    _persistence = std::make_unique<BuildingsPersistenceManager>(*this, *Settings());
    _controller = std::make_unique<BuildingsController>(*this);
    _controller->Setup();
  }
  StartRoutine(NextFrameThen(std::move(callback)));
}

void BuildingsModule::RunInit(Callback callback) {
  if (_controller) _controller->Init();
  if (_persistence) _persistence->Clear();
  StartRoutine(NextFrameThen(std::move(callback)));
}

void BuildingsModule::Dispose() {
  if (_controller) _controller->Dispose();
  if (_persistence) _persistence->Dispose();
}

void BuildingsModule::Stop() {
  Module::Stop();
  Dispose();
  _controller.reset();
  _persistence.reset();
}

}  // namespace bw

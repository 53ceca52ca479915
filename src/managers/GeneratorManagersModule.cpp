// The managers module's set-up (which ends when the last manager is restored), its start of the frame tick, its
// stop, and the save file with its time away.
#include "managers/GeneratorManagersModule.h"

#include "framework/modules/ModulesManager.h"
#include "framework/time/TimeHelper.h"
#include "managers/GeneratorManagersController.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Registers the managers' asset types by name and looks after their save. Fill rebuilds the
// records from the live controllers and stamps them with the time, and the persistence manager
// subtracts that stamp from the moment of loading to learn how long the player was away. Both the
// load time and the result are kept until a pause clears them, so that the return is measured
// afresh.
BW_REGISTER_TYPE(Asset, GeneratorManagersModule, "GeneratorManagersModule");
BW_REGISTER_TYPE(Asset, GeneratorManagersSettings, "GeneratorManagersSettings");
BW_REGISTER_TYPE(Asset, GeneratorManagerModel, "GeneratorManagerModel");
BW_REGISTER_TYPE(Asset, GeneratorManagerRarity, "GeneratorManagerRarity");

void GeneratorManagersSettings::Setup(GeneratorManagersModule&) {
  if (_useRemoteConfig) throw NotImplemented("the managers' settings cannot be configured remotely");
}

ManagerTokenPackModel* GeneratorManagersSettings::GetManagerTokenPackModel(const std::string& key) const {
  for (auto& pack : _managerTokenPackModels)
    if (pack && pack->Key() == key) return pack.Get();
  return nullptr;
}

void GeneratorManagersSaveData::Fill(GeneratorManagersModule& module) {
  Engine* engine = module.GetEngine();
  // Without an engine the stamp is 0, which TimeSinceLastSave takes as no time away.
  _saveTimestamp = engine ? engine->Service<TimeHelper>().GetTimestamp() : 0;
  _managers.clear();
  // Setup reads the saved list only when this is set.
  _hasManagers = true;
  auto* controller = module.Controller();
  if (!controller) return;
  for (auto* manager : controller->Managers()) {
    auto& record = _managers.emplace_back();
    record._key = manager->Model().Key();
    record._currentLevel = manager->CurrentLevel();
    record._tokenAmount = manager->TokenAmount();
    // The module key is written only beside a line key, since a restore needs the module to find
    // the line.
    if (auto* line = manager->CurrentGenerator()) {
      record._currentGenerator = line->Key();
      if (auto* lines = manager->GeneratorsModule()) record._currentGeneratorModule = lines->Key();
    }
    record._remainingTime = manager->RemainingTime();
    record._currentState = static_cast<int32_t>(manager->State());
    record._checkedForFirstTime = manager->CheckedForFirstTime();
  }
}

double GeneratorManagersPersistenceManager::Now() const {
  Module* module = Context();
  Engine* engine = module ? module->GetEngine() : nullptr;
  return engine ? engine->Service<TimeHelper>().GetTimestamp() : 0;
}

// Zero stands for not yet taken, so the first question after a pause sets the time.
double GeneratorManagersPersistenceManager::LoadTimestamp() {
  if (_loadTimestamp <= 0) _loadTimestamp = Now();
  return _loadTimestamp;
}

// A save stamped 1000 and loaded at 1600 gives 600, and a positive answer is kept for later
// callers.
float GeneratorManagersPersistenceManager::TimeSinceLastSave() {
  if (!HasData() || Data()._saveTimestamp == 0) return 0;
  if (_timeSinceLastUpdate > 0) return _timeSinceLastUpdate;
  // Subtracted as doubles and narrowed afterwards, because a float would lose the low digits of a
  // large timestamp.
  _timeSinceLastUpdate = static_cast<float>(LoadTimestamp() - Data()._saveTimestamp);
  return _timeSinceLastUpdate;
}

GeneratorManagersSaveData& GeneratorManagersPersistenceManager::Load() {
  // Taken before the base class loads, so the time spent loading does not count as time away.
  _loadTimestamp = Now();
  return PersistenceManager::Load();
}

void GeneratorManagersPersistenceManager::SetData(std::unique_ptr<GeneratorManagersSaveData> data, std::string filename,
                                                  bool async) {
  _loadTimestamp = Now();
  PersistenceManager::SetData(std::move(data), std::move(filename), async);
}

void GeneratorManagersPersistenceManager::OnPause() {
  auto* module = TypedContext();
  auto* list = module ? module->GetModulesManager() : nullptr;
  // Saving before the module is initialised could write half-restored managers over a good record.
  if (!module || !list || !list->IsLoaded() || !module->IsInitialized()) return;
  Save();
  // Clearing both makes the next question take a new time: a save stamped 2000 and first asked
  // about at 2300 gives 300, not the answer kept from before.
  _loadTimestamp = 0;
  _timeSinceLastUpdate = 0;
}

GeneratorManagersModule::GeneratorManagersModule() = default;
GeneratorManagersModule::~GeneratorManagersModule() = default;

void GeneratorManagersModule::SetupParts(GeneratorManagersSettings& settings) {
  // Runs first, so settings that ask for remote configuration throw before any part is set up.
  settings.Setup(*this);
  SetupEachPart();
}

}  // namespace bw

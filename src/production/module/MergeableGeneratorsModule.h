// A restaurant's production module: settings, the production and offline controllers, and the production save
// file, which knows when it was last written.
#pragma once
#include <memory>

#include "framework/modules/Module.h"
#include "framework/persistence/PersistenceManager.h"
#include "production/module/MergeableGeneratorsController.h"
#include "production/module/MergeableGeneratorsSaveData.h"
#include "production/module/MergeableGeneratorsSettings.h"

namespace bw {

class MergeableGeneratorsOfflineController;

class MergeableGeneratorsPersistenceManager
    : public PersistenceManager<MergeableGeneratorsModule, MergeableGeneratorsSaveData> {
 public:
  using PersistenceManager::PersistenceManager;

  // The cached load timestamp; taken now when there is none.
  double LoadTimestamp();
  // Seconds between the record's save and its load (0 for a file never written).
  float TimeSinceLastSave();

  MergeableGeneratorsSaveData& Load() override;
  void SetData(std::unique_ptr<MergeableGeneratorsSaveData> data, std::string filename, bool async) override;
  bool Save() override;
  // One frame later, loading the record first when there is none.
  void SaveAsync(Callback onEnd) override;
  void OnPause() override;
  void Dispose() override;
  // The pause condition: module set up in a loaded list and initialised.
  bool ModuleReady() const;

 private:
  double Now() const;
  void ResetTimes() {
    _loadTimestamp = 0;
    _timeSinceLastUpdate = 0;
  }
  double _loadTimestamp = 0;
  float _timeSinceLastUpdate = 0;
};

class MergeableGeneratorsModule : public SettingsModule<MergeableGeneratorsSettings> {
 public:
  MergeableGeneratorsModule();
  ~MergeableGeneratorsModule() override;
  MergeableGeneratorsController* Controller() const { return _controller.get(); }
  MergeableGeneratorsOfflineController* Offline() const { return _offline.get(); }
  MergeableGeneratorsPersistenceManager* Persistence() const { return _persistence.get(); }
  void Stop() override;

 protected:
  void RunSetup(Callback callback) override;
  void RunInit(Callback callback) override;

 private:
  std::unique_ptr<MergeableGeneratorsController> _controller;
  std::unique_ptr<MergeableGeneratorsOfflineController> _offline;
  std::unique_ptr<MergeableGeneratorsPersistenceManager> _persistence;
};

}  // namespace bw

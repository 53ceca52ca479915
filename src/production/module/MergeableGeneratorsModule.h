// A restaurant's production module: settings, the production and offline controllers, and the production save
// file, which knows when it was last written.
#pragma once
#include <memory>

#include "framework/modules/Module.h"
#include "framework/persistence/TimedPersistenceManager.h"
#include "production/module/MergeableGeneratorsController.h"
#include "production/module/MergeableGeneratorsSaveData.h"
#include "production/module/MergeableGeneratorsSettings.h"

namespace bw {

class MergeableGeneratorsOfflineController;

class MergeableGeneratorsPersistenceManager
    : public TimedPersistenceManager<MergeableGeneratorsModule, MergeableGeneratorsSaveData> {
 public:
  using TimedPersistenceManager::TimedPersistenceManager;

 protected:
  const char* SaveRoutineName() const override { return "ProductionSave"; }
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

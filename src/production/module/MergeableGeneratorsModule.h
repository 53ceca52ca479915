// A restaurant's production module: settings, the production and offline controllers, and the production save
// file, which knows when it was last written.
#pragma once
#include <memory>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/TimedPersistenceManager.h"
#include "production/module/MergeableGeneratorsController.h"
#include "production/module/MergeableGeneratorsSaveData.h"
#include "production/module/MergeableGeneratorsSettings.h"

namespace bw {

// Binds the settings, the timed save file and the two controllers into one module, and the
// controllers reach each other through it. The save record is filled from the lines and warehouses
// the production controller holds. The offline controller asks the save file for the time away and
// the production controller for the income.
class MergeableGeneratorsOfflineController;

class MergeableGeneratorsPersistenceManager
    : public TimedPersistenceManager<MergeableGeneratorsModule, MergeableGeneratorsSaveData> {
 public:
  using TimedPersistenceManager::TimedPersistenceManager;

 protected:
  const char* SaveRoutineName() const override { return "ProductionSave"; }
};

class MergeableGeneratorsModule
    : public FeatureModule<MergeableGeneratorsModule, MergeableGeneratorsSettings,
                           MergeableGeneratorsPersistenceManager, MergeableGeneratorsController,
                           MergeableGeneratorsOfflineController> {
 public:
  // Defined in the .cpp, which includes the offline controller's header; in this header that type
  // is only declared.
  MergeableGeneratorsModule();
  ~MergeableGeneratorsModule() override;
  MergeableGeneratorsController* Controller() const { return Part<MergeableGeneratorsController>(); }
  MergeableGeneratorsOfflineController* Offline() const { return Part<MergeableGeneratorsOfflineController>(); }

 protected:
  void SaveAtStop(MergeableGeneratorsPersistenceManager& persistence) override;
};

}  // namespace bw

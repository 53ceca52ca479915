// The buildings of a restaurant as one module: its settings (the list of buildings), its save record with each
// building's level and upgrade and the time of the save, the persistence manager that works out the time away,
// and the module that sets the controller up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/TimedPersistenceManager.h"
#include "primitives/economy/EconomyModule.h"
#include "production/buildings/BuildingModel.h"

namespace bw {

class BuildingsController;
class BuildingsModule;

class BuildingsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_buildings", _buildings);
  }
  const std::vector<AssetRef<BuildingModel>>& Buildings() const { return _buildings; }
  std::vector<AssetRef<BuildingModel>> _buildings;
};

struct BuildingData : Describable {
  BuildingData() = default;
  explicit BuildingData(const BuildingController& controller);
  std::string _key;
  int32_t _level = 0;
  bool _upgrading = false;
  float _remainingUpgradeTime = 0;
  int32_t _timesWatchedVideo = 0;
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_level", _level);
    f("_upgrading", _upgrading);
    f("_remainingUpgradeTime", _remainingUpgradeTime);
    f("_timesWatchedVideo", _timesWatchedVideo);
  }
};

struct BuildingsSaveData : ISaveData<BuildingsModule> {
  std::vector<BuildingData> _buildings;
  bool _hasBuildings = false;  // a new save has no array at all
  double _saveTimestamp = 0;
  double SaveTimestamp() const { return _saveTimestamp; }
  void SetSaveTimestamp(double timestamp) { _saveTimestamp = timestamp; }
  void Fill(BuildingsModule& context) override;
  void Describe(Fields& f) override {
    if (f.Reading()) _hasBuildings = f.Has("_buildings");
    f("_buildings", _buildings);
    f("_saveTimestamp", _saveTimestamp);
  }
};

class BuildingsPersistenceManager : public TimedPersistenceManager<BuildingsModule, BuildingsSaveData> {
 public:
  using TimedPersistenceManager::TimedPersistenceManager;

 protected:
  const char* SaveRoutineName() const override { return "BuildingsSave"; }
};

class BuildingsModule
    : public FeatureModule<BuildingsModule, BuildingsSettings, BuildingsPersistenceManager, BuildingsController> {
 public:
  BuildingsModule();
  ~BuildingsModule() override;
  void Describe(Fields& f) override {
    FeatureModule::Describe(f);
    f.Required("_economy", _economy);
  }
  EconomyModule* Economy() const { return _economy.Get(); }
  void SetEconomy(EconomyModule* economy) { _economy.Set(economy); }
  BuildingsController* Controller() const { return Part<BuildingsController>(); }

 protected:
  void InitParts() override;

 private:
  AssetRef<EconomyModule> _economy;
};

}  // namespace bw

// The managers feature as a module: its settings (rarities, managers and token packs), the save file of every
// manager written by field name, and the time away that the file's timestamp gives the restored skills.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "managers/GeneratorManagerModel.h"
#include "managers/ManagerTokenPackModel.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

class GeneratorManagersController;
class GeneratorManagersModule;

class GeneratorManagersSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_useRemoteConfig", _useRemoteConfig);
    f.Required("_economyModule", _economyModule);
    f.Required("_levelUpCurrency", _levelUpCurrency);
    f("_rarities", _rarities);
    f("_generatorManagerModels", _generatorManagerModels);
    f("_managerTokenPackModels", _managerTokenPackModels);
  }
  // Remote configuration of these settings is not supported: a set-up that asks for it fails.
  void Setup(GeneratorManagersModule& module);
  EconomyModule* GetEconomyModule() const { return _economyModule.Get(); }
  CurrencyController* LevelUpCurrency() const { return _levelUpCurrency.Get(); }
  const std::vector<AssetRef<GeneratorManagerRarity>>& Rarities() const { return _rarities; }
  const std::vector<AssetRef<GeneratorManagerModel>>& Managers() const { return _generatorManagerModels; }
  const std::vector<AssetRef<ManagerTokenPackModel>>& ManagerTokenPackModels() const { return _managerTokenPackModels; }
  ManagerTokenPackModel* GetManagerTokenPackModel(const std::string& key) const;

  bool _useRemoteConfig = false;
  AssetRef<EconomyModule> _economyModule;
  AssetRef<CurrencyController> _levelUpCurrency;
  std::vector<AssetRef<GeneratorManagerRarity>> _rarities;
  std::vector<AssetRef<GeneratorManagerModel>> _generatorManagerModels;
  std::vector<AssetRef<ManagerTokenPackModel>> _managerTokenPackModels;
};

// One manager's record; the line and its module are named by key, so a manager can serve any restaurant.
struct GeneratorManagerData : Describable {
  std::string _key;
  int32_t _currentLevel = 0;
  int32_t _tokenAmount = 0;
  std::string _currentGenerator;
  std::string _currentGeneratorModule;
  float _remainingTime = 0;
  int32_t _currentState = 0;
  bool _checkedForFirstTime = false;

  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_currentLevel", _currentLevel);
    f("_tokenAmount", _tokenAmount);
    f("_currentGenerator", _currentGenerator);
    f("_currentGeneratorModule", _currentGeneratorModule);
    f("_remainingTime", _remainingTime);
    f("_currentState", _currentState);
    f("_checkedForFirstTime", _checkedForFirstTime);
  }
};

struct GeneratorManagersSaveData : ISaveData<GeneratorManagersModule> {
  double _saveTimestamp = 0;
  std::vector<GeneratorManagerData> _managers;
  // False for a new file, which has no list at all: then every manager starts new.
  bool _hasManagers = false;

  double SaveTimestamp() const { return _saveTimestamp; }
  void Fill(GeneratorManagersModule& module) override;
  void Fill(std::vector<GeneratorManagerData> managers, double saveTimeStamp) {
    _managers = std::move(managers);
    _hasManagers = true;
    _saveTimestamp = saveTimeStamp;
  }
  void Describe(Fields& f) override {
    if (f.Reading()) _hasManagers = f.Has("_managers");
    f("_saveTimestamp", _saveTimestamp);
    f("_managers", _managers);
  }
};

class GeneratorManagersPersistenceManager
    : public PersistenceManager<GeneratorManagersModule, GeneratorManagersSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
  double LoadTimestamp();
  // Seconds between the last save and the reading of the file, the same for every manager of one file.
  float TimeSinceLastSave();
  GeneratorManagersSaveData& Load() override;
  void SetData(std::unique_ptr<GeneratorManagersSaveData> data, std::string filename, bool async) override;
  void OnPause() override;

 private:
  double Now() const;
  double _loadTimestamp = 0;
  float _timeSinceLastUpdate = 0;
};

class GeneratorManagersModule : public FeatureModule<GeneratorManagersModule, GeneratorManagersSettings,
                                                     GeneratorManagersPersistenceManager, GeneratorManagersController> {
 public:
  GeneratorManagersModule();
  ~GeneratorManagersModule() override;
  GeneratorManagersController* Controller() const { return Part<GeneratorManagersController>(); }

 protected:
  void SetupParts(GeneratorManagersSettings& settings) override;
};

}  // namespace bw

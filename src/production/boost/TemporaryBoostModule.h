// The temporary income boost of a restaurant: its settings, its one-field save file and the module that sets up
// the controller over the production module it boosts.
#pragma once
#include <memory>

#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// The module joins the boost's settings, its save record and the controller that runs it, and
// reaches the production it boosts through an asset reference. FeatureModule is given these types
// and reads and writes the fields named in each Describe. At a save the record's Fill asks the
// controller for the running boost. The controller is only forward-declared here, so code that
// calls it includes its own header.
class TemporaryBoostController;
class TemporaryBoostModule;

class TemporaryBoostsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_powerMultiplier", _powerMultiplier);
    f("_hasMaxDuration", _hasMaxDuration);
    f("_maxDuration", _maxDuration);
  }
  float PowerMultiplier() const { return _powerMultiplier; }
  bool HasMaxDuration() const { return _hasMaxDuration; }
  float MaxDuration() const { return _maxDuration; }

  float _powerMultiplier = 2;
  // With the defaults a boost is capped at 14400 seconds, four hours. The sliders that count the
  // boost down also use this value as their full length.
  bool _hasMaxDuration = true;
  float _maxDuration = 14400;
};

// The end is stored as a point in time, not as time left: a save at timestamp 1000 with 300
// seconds left stores 1300, so the boost goes on running out while the game is closed.
struct TemporaryBoostSaveData : ISaveData<TemporaryBoostModule> {
  // The running boost's end as a timestamp; 0 when none ran at the save.
  double _activeBoostEndTimestamp = 0;
  double ActiveBoostEndTimestamp() const { return _activeBoostEndTimestamp; }
  // Resets the end to 0 before its early returns, so a record filled without a running boost never
  // keeps an older end.
  void Fill(TemporaryBoostModule& context) override;
  void Describe(Fields& f) override { f("_activeBoostEndTimestamp", _activeBoostEndTimestamp); }
};

class TemporaryBoostPersistenceManager : public PersistenceManager<TemporaryBoostModule, TemporaryBoostSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

class TemporaryBoostModule : public FeatureModule<TemporaryBoostModule, TemporaryBoostsSettings,
                                                  TemporaryBoostPersistenceManager, TemporaryBoostController> {
 public:
  // Defined in the .cpp, where the controller is a complete type.
  TemporaryBoostModule();
  ~TemporaryBoostModule() override;
  void Describe(Fields& f) override {
    FeatureModule::Describe(f);
    f.Required("_generators", _generators);
  }
  MergeableGeneratorsModule* Generators() const { return _generators.Get(); }
  void SetGenerators(MergeableGeneratorsModule* generators) { _generators.Set(generators); }
  TemporaryBoostController* Controller() const { return Part<TemporaryBoostController>(); }

 protected:
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(TemporaryBoostsSettings& settings) override;

 private:
  AssetRef<MergeableGeneratorsModule> _generators;
};

}  // namespace bw

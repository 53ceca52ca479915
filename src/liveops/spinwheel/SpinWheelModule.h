// The wheel's feature module: its settings (the wheel's model and its clock), its named-field save record, and
// the module that keeps one controller for the life of the asset, checks the calendar every frame and saves
// after every spin and set change.
#pragma once
#include <memory>
#include <string>

#include "framework/frameloop/UpdateManager.h"
#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/time/TimeProvider.h"
#include "liveops/spinwheel/SpinWheelController.h"

namespace bw {

class SpinWheelModule;

class SpinWheelSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_spinWheelModel", _spinWheelModel);
    f.Required("_timeProvider", _timeProvider);
  }
  SpinWheelModel& GetSpinWheelModel() { return _spinWheelModel; }
  ITimeProvider* TimeProvider() const { return _timeProvider.get(); }

  SpinWheelModel _spinWheelModel;
  std::unique_ptr<ITimeProvider> _timeProvider;
};

struct SpinWheelSaveData : ISaveData<SpinWheelModule> {
  void Describe(Fields& f) override {
    f("_spinWheelData", _spinWheelData);
    f("_initialized", _initialized);
  }
  void Fill(SpinWheelModule& context) override;
  const SpinWheelData& GetSpinWheelData() const { return _spinWheelData; }
  bool Initialized() const { return _initialized; }

  SpinWheelData _spinWheelData;
  bool _initialized = false;
};

class SpinWheelPersistenceManager : public PersistenceManager<SpinWheelModule, SpinWheelSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

class SpinWheelModule : public FeatureModule<SpinWheelModule, SpinWheelSettings, SpinWheelPersistenceManager>,
                        public IUpdatable {
 public:
  SpinWheelModule();
  ~SpinWheelModule() override;
  SpinWheelController* Controller() const { return _controller.get(); }
  ITimeProvider* TimeProvider() const { return Settings() ? Settings()->TimeProvider() : nullptr; }
  // The clock's date now; the epoch when no clock is authored.
  DateTicks CurrentDate() const;
  bool Save();
  void OnUpdate() override;
  std::string Name() const override { return Key() + ".SpinWheelModule"; }

 protected:
  void SetupParts(SpinWheelSettings& settings) override;
  void InitParts() override;
  void DisposeParts() override;

 private:
  std::unique_ptr<SpinWheelController> _controller;
  Handle<UpdateManager> _updates;
};

}  // namespace bw

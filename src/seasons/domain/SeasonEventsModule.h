// The seasons' feature module: it ticks the season controller with its clock every frame, keeps the running
// season in one save file written after every change, and puts the state of a season that ended, or no longer
// fits the date, in a backup file. It survives a change to a scene whose module list also holds it, so a season
// runs on between the restaurant and an event game's scene.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/frameloop/UpdateManager.h"
#include "framework/modules/FeatureModule.h"
#include "framework/notifications/NotificationsSource.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/time/TimeProvider.h"
#include "primitives/economy/EconomyModule.h"
#include "seasons/domain/SeasonEventModel.h"
#include "seasons/domain/SeasonEventsController.h"

namespace bw {

class SeasonEventsModule;

class SeasonEventsSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f.Required("_timeProvider", _timeProvider);
    f("_seasonEvents", _seasonEvents);
    f.Required("_economyModule", _economyModule);
  }
  ITimeProvider* TimeProvider() const { return _timeProvider.get(); }
  std::vector<ISeasonEventModel*> SeasonEvents() const;
  const std::vector<AssetRef<ScriptableSeasonEventModel>>& SeasonEventAssets() const { return _seasonEvents; }
  EconomyModule* GetEconomyModule() const;
  std::string GetSaveDataName(const Module& module) const override { return module.Key() + "_CurrentEvent"; }

  std::unique_ptr<ITimeProvider> _timeProvider;
  // In priority order: of two windows holding a date, the first is the season.
  std::vector<AssetRef<ScriptableSeasonEventModel>> _seasonEvents;
  AssetRef<EconomyModule> _economyModule;
};

struct SeasonEventsSaveData : ISaveData<SeasonEventsModule> {
  void Describe(Fields& f) override {
    f("_hasCurrentEvent", _hasCurrentEvent);
    f("_currentEventSaveData", _currentEventSaveData);
    f("_currentEventBeginDate", _currentEventBeginDate);
    f("_currentEventEndDate", _currentEventEndDate);
  }
  void Fill(SeasonEventsModule& module) override;
  bool HasCurrentEvent() const { return _hasCurrentEvent; }
  const SeasonEventStateData* CurrentEventSaveData() const { return _currentEventSaveData.get(); }
  int64_t CurrentEventBeginDate() const { return _currentEventBeginDate; }
  int64_t CurrentEventEndDate() const { return _currentEventEndDate; }

  bool _hasCurrentEvent = false;
  std::unique_ptr<SeasonEventStateData> _currentEventSaveData;
  int64_t _currentEventBeginDate = 0;
  int64_t _currentEventEndDate = 0;
};

class SeasonEventsPersistenceManager : public PersistenceManager<SeasonEventsModule, SeasonEventsSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

class SeasonEventsModule
    : public FeatureModule<SeasonEventsModule, SeasonEventsSettings, SeasonEventsPersistenceManager>,
      public IUpdatable,
      public INotificationsSource {
 public:
  SeasonEventsModule();
  ~SeasonEventsModule() override;
  EModuleUnloadMode UnloadModeWhenModuleExists() const override { return EModuleUnloadMode::None; }

  SeasonEventsController* Controller() const { return _controller.get(); }
  SeasonEvent* CurrentEvent() const { return _controller ? _controller->CurrentEvent() : nullptr; }
  ITimeProvider* TimeProvider() const { return Settings() ? Settings()->TimeProvider() : nullptr; }
  // The clock's date now; the epoch when no clock is authored.
  DateTicks CurrentDate() const;
  bool Initialized() const { return _initialized; }
  std::string Name() const override { return Key() + ".SeasonEventsModule"; }
  void OnUpdate() override;
  // The next season's start, each event game's start still to come and the running season's end.
  void ScheduleNotifications(NotificationsSchedule& schedule) override;

  bool Save();
  void BackupCurrentSeasonEventSaveData();
  // The backup file's name for a season's key and the year of its begin.
  std::string BackupFileName(const std::string& seasonKey, int year) const;
  void RefillAllEventGamesEnergy();
  void AddSeasonProgressToCurrentEvent(double amount);

 protected:
  // Nothing here waits for a frame, so joining a module list leaves its loading as long as it was.
  bool SetupTakesAFrame() const override { return false; }
  bool InitTakesAFrame() const override { return false; }
  void SetupParts(SeasonEventsSettings& settings) override;
  void InitParts() override;
  void DisposeParts() override;

 private:
  void RestoreOrStart();
  void Controller_OnStartEvent(SeasonEvent& season);
  void Controller_OnEndEvent(SeasonEvent& season);
  void SubscribeToCurrentEventSaveData();
  void UnsubscribeFromEventActions();

  std::unique_ptr<SeasonEventsController> _controller;
  Handle<UpdateManager> _updates;
  bool _initialized = false;
  // Every save handler on the running season, removed together.
  std::vector<Subscription> _seasonSubscriptions;
};

}  // namespace bw

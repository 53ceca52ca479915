// The free manager chest: on offer until taken, then away for a cooldown, swapped in and out of the content packs'
// offer list (optionally in place of another pack); its small save file says which and until when.
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "framework/modules/FeatureModule.h"
#include "framework/persistence/PersistenceManager.h"
#include "managers/ManagerContentPacksModule.h"
#include "primitives/timers/Timer.h"

namespace bw {

class FreeManagerContentPackModule;

class FreeManagerContentPackSettings : public PersistenceSettings {
 public:
  void Describe(Fields& f) override {
    PersistenceSettings::Describe(f);
    f("_cooldownTimer", _cooldownTimer);
    f.Required("_managerContentPacksModule", _managerContentPacksModule);
    f("_managerContentPackToAdd", _managerContentPackToAdd);
    f("_managerContentPackToRemove", _managerContentPackToRemove);
  }
  Timer* CooldownTimer() const { return _cooldownTimer.get(); }
  ManagerContentPacksModule* GetManagerContentPacksModule() const { return _managerContentPacksModule.Get(); }
  ManagerContentPack* ManagerContentPackToAdd() const { return _managerContentPackToAdd.Get(); }
  ManagerContentPack* ManagerContentPackToRemove() const { return _managerContentPackToRemove.Get(); }

  std::unique_ptr<Timer> _cooldownTimer;
  AssetRef<ManagerContentPacksModule> _managerContentPacksModule;
  AssetRef<ManagerContentPack> _managerContentPackToAdd;
  AssetRef<ManagerContentPack> _managerContentPackToRemove;
};

struct FreeManagerContentPackSaveData : ISaveData<FreeManagerContentPackModule> {
  // The cooldown's end in seconds since 1900 UTC; meaningless while the pack is available.
  double _currentTimeStamp = 0;
  bool _active = true;
  double CurrentTimeStamp() const { return _currentTimeStamp; }
  void SetCurrentTimeStamp(double value) { _currentTimeStamp = value; }
  bool Active() const { return _active; }
  void SetActive(bool value) { _active = value; }
  void Fill(FreeManagerContentPackModule& module) override;
  void Describe(Fields& f) override {
    f("_currentTimeStamp", _currentTimeStamp);
    f("_active", _active);
  }
};

class FreeManagerContentPackPersistenceManager
    : public PersistenceManager<FreeManagerContentPackModule, FreeManagerContentPackSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

class FreeManagerContentPackController : public Owner {
 public:
  explicit FreeManagerContentPackController(FreeManagerContentPackModule& context) : _context(&context) {}

  Event<FreeManagerContentPackController&> OnActive;
  Event<FreeManagerContentPackController&> OnDeactive;  // for listeners of both edges; the pack never says so

  bool Active() const { return _active; }
  FreeManagerContentPackModule* Context() const { return _context.Get(); }
  // 0 while available, else the cooldown's end on the real-time-since-start clock.
  float TimerEndTime() const;

  void Init();
  void SetAsActive();
  void SetAsInactive();
  void Dispose();

 private:
  void Controller_OnManagerContentPackPurchase(ManagerContentPack& pack);
  void CooldownTimer_OnTimeEnd();
  void SubscribeTimerEnd();
  void SaveNow();
  ManagerContentPacksController* Packs() const;
  FreeManagerContentPackSettings* Settings() const;

  bool _active = false;
  Handle<FreeManagerContentPackModule> _context;
  Subscription _purchase, _timerEnd;
};

class FreeManagerContentPackModule
    : public FeatureModule<FreeManagerContentPackModule, FreeManagerContentPackSettings,
                           FreeManagerContentPackPersistenceManager, FreeManagerContentPackController> {
 public:
  FreeManagerContentPackController* Controller() const { return Part<FreeManagerContentPackController>(); }

 protected:
  void InitParts() override;
};

}  // namespace bw

// A persistence manager whose record keeps the time of its save, so the next load can tell how long the player
// was away; it saves one frame after a request and on pause, reading the file again if the record was let go.
#pragma once
#include "engine/routines/Routine.h"
#include "framework/modules/ModulesManager.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/time/TimeHelper.h"

namespace bw {

// TSaveData has a `_saveTimestamp` that its Fill stamps.
template <class TModule, class TSaveData>
class TimedPersistenceManager : public PersistenceManager<TModule, TSaveData> {
  using Base = PersistenceManager<TModule, TSaveData>;

 public:
  using Base::Base;

  // The cached load timestamp; taken now when there is none.
  double LoadTimestamp() {
    if (_loadTimestamp <= 0) _loadTimestamp = Now();
    return _loadTimestamp;
  }
  // Seconds between the record's save and its load (0 for a file never written). A clock set back (or a damaged
  // time) gives 0, worked out again on the next read: no timer may lengthen and no earning turn negative.
  float TimeSinceLastSave() {
    if (!this->HasData() || this->Data()._saveTimestamp == 0) return 0;
    if (_timeSinceLastUpdate > 0) return _timeSinceLastUpdate;
    const double since = LoadTimestamp() - this->Data()._saveTimestamp;
    _timeSinceLastUpdate = since > 0 ? static_cast<float>(since) : 0.0f;
    return _timeSinceLastUpdate;
  }

  TSaveData& Load() override {
    _loadTimestamp = Now();
    return Base::Load();
  }
  void SetData(std::unique_ptr<TSaveData> data, std::string filename, bool async) override {
    _loadTimestamp = Now();
    Base::SetData(std::move(data), std::move(filename), async);
  }
  bool Save() override {
    if (this->Disposed()) return false;
    // The record was let go at initialisation; reading the file again also stamps the load.
    if (!this->HasData()) Load();
    return Base::Save();
  }
  // One frame later, loading the record first when there is none.
  void SaveAsync(Callback onEnd) override {
    Engine* engine = ModuleEngine();
    if (!engine || this->Disposed() || this->JoinOpenChange(onEnd)) return;
    engine->Service<Routines>().Start(*this, SaveNextFrame(*this, std::move(onEnd)), SaveRoutineName());
  }
  // The pause condition: module set up in a loaded list and initialised.
  bool ModuleReady() const {
    Module* module = this->Context();
    if (!module || !module->IsInitialized()) return false;
    ModulesManager* list = module->GetModulesManager();
    return list && list->IsLoaded();
  }
  void OnPause() override {
    if (!ModuleReady()) return;
    Save();
    _loadTimestamp = 0;
    _timeSinceLastUpdate = 0;
  }
  void Dispose() override {
    // Pending one-frame saves end here: after a stop nothing of this module may reach the file.
    if (Engine* engine = ModuleEngine()) engine->Service<Routines>().StopAll(*this);
    Base::Dispose();
  }

 protected:
  virtual const char* SaveRoutineName() const = 0;

 private:
  static Routine SaveNextFrame(TimedPersistenceManager& manager, Callback onEnd) {
    co_await NextFrame();
    // The routine belongs to the manager, so it cannot outlive it; a disposed manager refuses the write.
    if (!manager.HasData()) manager.Load();
    manager.Base::SaveAsync(std::move(onEnd));
  }
  Engine* ModuleEngine() const {
    Module* module = this->Context();
    return module ? module->GetEngine() : nullptr;
  }
  double Now() const {
    Engine* engine = ModuleEngine();
    return engine ? engine->Service<TimeHelper>().GetTimestamp() : 0.0;
  }
  double _loadTimestamp = 0;
  float _timeSinceLastUpdate = 0;
};

}  // namespace bw

// PersistenceManager: one module's save record in memory and its file; saves at once, at once without blocking,
// or debounced by a second, and writes a pending save when the game pauses or the module stops.
#pragma once
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "framework/modules/Module.h"
#include "framework/persistence/PersistenceProvider.h"

namespace bw {

class SaveFiles;

// A save record that rebuilds itself from its live module before every regular write.
template <class TModule>
class ISaveData : public Describable {
 public:
  virtual void Fill(TModule& context) = 0;
};

// Settings of every module that keeps a save file: its writer and the version part of its file name.
class PersistenceSettings : public ModuleSettings {
 public:
  void Describe(Fields& fields) override;
  IPersistenceProvider* PersistenceProvider() const { return _persistenceProvider.get(); }
  void SetPersistenceProvider(std::unique_ptr<IPersistenceProvider> provider) {
    _persistenceProvider = std::move(provider);
  }
  const std::string& VersionName() const { return _versionName; }
  void SetVersionName(std::string name) { _versionName = std::move(name); }
  virtual bool UsePersistence() const { return true; }
  virtual std::string GetSaveDataName(const Module& module) const { return module.Key(); }
  // The file's name in the data folder: the save data name and the version.
  std::string FileNameOf(const Module& module) const { return GetSaveDataName(module) + "_" + VersionName() + ".gd"; }

 private:
  std::unique_ptr<IPersistenceProvider> _persistenceProvider;
  std::string _versionName;
};

class PersistenceManagerBase : public Owner {
 public:
  static constexpr float WAIT_FOR_SAVE = 1.0f;

  PersistenceManagerBase(Module& context, PersistenceSettings& settings);
  ~PersistenceManagerBase() override;

  virtual void OnPause();
  // Writes a pending save first, while the module's controllers still exist; afterwards nothing of this
  // manager writes or waits any more.
  virtual void Dispose();
  virtual bool Save();
  virtual void SaveAsync(Callback onEnd);
  virtual void WaitAndSaveAsync(Callback onEnd);
  // Writes the record as it is, without Fill or refusal, under another name.
  void CreateBackup(const std::string& fileName);
  // The file read names nothing of this module (another module's record, another restaurant's): it is damaged,
  // logged with its name and why, and set aside like any other damage.
  void SetAside(const std::string& why);

  bool SaveDisabled() const { return _saveDisabled; }
  void SetSaveDisabled(bool disabled) { _saveDisabled = disabled; }
  bool IsDirty() const { return _isDirty; }
  const std::string& FileName() const { return _filename; }
  IPersistenceProvider& Provider() const;

 protected:
  // Inside an open SavedTogether the save waits for its end and is written with the rest of the change; now
  // tells a save asked for at once from one that would have waited.
  bool JoinOpenChange(Callback onEnd = {}, bool now = false);
  friend class SavedTogether;
  // The save at the end of a change it joined.
  virtual void SaveInChange(bool now) {
    (void)now;
    Save();
  }
  virtual Describable& Record() = 0;  // created empty when there is none
  virtual void FillRecord() = 0;
  Module* Context() const { return _context.Get(); }
  SaveFiles& Files() const;
  bool Refused() const;
  void SetFileName(std::string filename) { _filename = std::move(filename); }
  bool Disposed() const { return _disposed; }

 private:
  bool StartSave();  // the shared first steps of Save and SaveAsync; false when refused
  void CancelTimer();

  Handle<Module> _context;
  PersistenceSettings* _settings;
  Engine* _engine;
  std::string _filename;
  bool _isDirty = false;
  bool _saveDisabled = false;
  bool _disposed = false;
  RoutineHandle _waitForSaveRoutine;
  Subscription _pauseSubscription;
};

template <class TModule, class TSaveData>
class PersistenceManager : public PersistenceManagerBase {
 public:
  using SaveData = TSaveData;
  PersistenceManager(TModule& context, PersistenceSettings& settings)
      : PersistenceManagerBase(context, settings), _typedContext(&context) {}

  TSaveData& Data() {
    if (!_data) Load();
    return *_data;
  }
  bool HasData() const { return _data != nullptr; }
  virtual TSaveData& Load() {
    auto data = std::make_unique<TSaveData>();
    if (!Provider().LoadData(Files(), FileName(), *data)) data = std::make_unique<TSaveData>();
    _data = std::move(data);
    return *_data;
  }
  // Replaces record and file and writes them at once, without Fill or refusal.
  virtual void SetData(std::unique_ptr<TSaveData> data, std::string filename, bool async) {
    _data = std::move(data);
    SetFileName(std::move(filename));
    if (async) {
      Provider().SaveDataAsync(Files(), *_data, FileName(), {});
    } else {
      Provider().SaveData(Files(), *_data, FileName());
    }
  }
  virtual void Clear() { _data.reset(); }
  // Sets the file aside (see SetAside) and starts a new record.
  void RejectRecord(const std::string& why) {
    SetAside(why);
    _data = std::make_unique<TSaveData>();
  }
  TModule* TypedContext() const { return _typedContext.Get(); }

 protected:
  Describable& Record() override {
    if (!_data) _data = std::make_unique<TSaveData>();
    return *_data;
  }
  void FillRecord() override {
    if (auto* context = _typedContext.Get()) _data->Fill(*context);
  }

 private:
  Handle<TModule> _typedContext;
  std::unique_ptr<TSaveData> _data;
};

}  // namespace bw

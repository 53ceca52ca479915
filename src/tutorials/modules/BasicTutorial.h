// The tutorial modules: each remembers in its own save file whether its tutorial is complete (and the manager
// tutorial, which line groups it has already guided), so a finished tutorial never starts again.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/TutorialModule.h"
#include "framework/persistence/PersistenceManager.h"

namespace bw {

class BasicTutorial;
class ManagerTutorial;

class BasicTutorialSettings : public PersistenceSettings {};
class ManagerTutorialSettings : public PersistenceSettings {};

struct BasicTutorialSaveData : ISaveData<BasicTutorial> {
  bool _isComplete = false;
  bool IsComplete() const { return _isComplete; }
  void Describe(Fields& f) override { f("_isComplete", _isComplete); }
  void Fill(BasicTutorial& module) override;
};

struct ManagerTutorialSaveData : ISaveData<ManagerTutorial> {
  bool _isComplete = false;
  std::vector<std::string> _mergeableGeneratorGroupsAssignedForFirstTime;
  bool IsComplete() const { return _isComplete; }
  const std::vector<std::string>& MergeableGeneratorGroupsAssignedForFirstTime() const {
    return _mergeableGeneratorGroupsAssignedForFirstTime;
  }
  void Describe(Fields& f) override {
    f("_isComplete", _isComplete);
    f("_mergeableGeneratorGroupsAssignedForFirstTime", _mergeableGeneratorGroupsAssignedForFirstTime);
  }
  void Fill(ManagerTutorial& module) override;
};

class BasicTutorialPersistenceManager : public PersistenceManager<BasicTutorial, BasicTutorialSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};
class ManagerTutorialPersistenceManager : public PersistenceManager<ManagerTutorial, ManagerTutorialSaveData> {
 public:
  using PersistenceManager::PersistenceManager;
};

// What the two modules share: the settings, the save file made at set-up and dropped with the module, and the
// completion that saves.
template <class TModule, class TSettings, class TPersistence>
class SavedTutorialModule : public TutorialModule {
 public:
  ~SavedTutorialModule() override { DisposePersistence(); }
  void Describe(Fields& f) override { f.Required("_settings", _settings); }
  TSettings* Settings() const { return _settings.Get(); }
  void SetSettings(TSettings* settings) { _settings.Set(settings); }
  ICondition* InitCondition() const override { return Settings() ? Settings()->InitCondition() : nullptr; }
  TPersistence* Persistence() const { return _persistence.get(); }
  std::string SaveFileName() const override { return Settings() ? Settings()->FileNameOf(*this) : std::string(); }
  std::unique_ptr<Describable> NewSaveRecord() const override {
    return std::make_unique<typename TPersistence::SaveData>();
  }

  // Marks the tutorial done, saves and announces it; completing twice saves and announces twice.
  void Complete() override {
    SetCompleted(true);
    if (TPersistence* persistence = EnsurePersistence()) {
      Handle<SavedTutorialModule> self(this);
      persistence->SaveAsync([self] {
        if (self && self->_persistence) self->_persistence->Clear();
      });
    }
    TutorialModule::Complete();
  }
  void Clear() override {
    TutorialModule::Clear();
    DisposePersistence();
  }

 protected:
  TPersistence* EnsurePersistence() {
    if (!_persistence && Settings())
      _persistence = std::make_unique<TPersistence>(static_cast<TModule&>(*this), *Settings());
    return _persistence.get();
  }
  void DisposePersistence() {
    if (_persistence) _persistence->Dispose();
    _persistence.reset();
  }

 private:
  AssetRef<TSettings> _settings;
  std::unique_ptr<TPersistence> _persistence;
};

class BasicTutorial
    : public SavedTutorialModule<BasicTutorial, BasicTutorialSettings, BasicTutorialPersistenceManager> {
 protected:
  void RunSetup(Callback callback) override;
};

class ManagerTutorial
    : public SavedTutorialModule<ManagerTutorial, ManagerTutorialSettings, ManagerTutorialPersistenceManager> {
 public:
  // Appends the group, duplicates included, and saves without blocking.
  void CompleteGeneratorGroup(const std::string& id);
  std::vector<std::string>& MergeableGeneratorGroupsAssignedForFirstTime() {
    return _mergeableGeneratorGroupsAssignedForFirstTime;
  }

 protected:
  void RunSetup(Callback callback) override;

 private:
  std::vector<std::string> _mergeableGeneratorGroupsAssignedForFirstTime;
};

}  // namespace bw

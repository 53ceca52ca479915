// The tutorial modules' one-frame set-up from their save files, and their records.
#include "tutorials/modules/BasicTutorial.h"

namespace bw {

// Restores each module's completion from its save file before set-up is reported, and copies the
// module's state back into a record when it is saved.
BW_REGISTER_TYPE(Asset, BasicTutorial, "BasicTutorial");
BW_REGISTER_TYPE(Asset, BasicTutorialSettings, "BasicTutorialSettings");
BW_REGISTER_TYPE(Asset, ManagerTutorial, "ManagerTutorial");
BW_REGISTER_TYPE(Asset, ManagerTutorialSettings, "ManagerTutorialSettings");

void BasicTutorialSaveData::Fill(BasicTutorial& module) { _isComplete = module.IsCompleted(); }

void ManagerTutorialSaveData::Fill(ManagerTutorial& module) {
  _isComplete = module.IsCompleted();
  _mergeableGeneratorGroupsAssignedForFirstTime = module.MergeableGeneratorGroupsAssignedForFirstTime();
}

void BasicTutorial::RunSetup(Callback callback) {
  if (auto* persistence = EnsurePersistence()) {
    SetCompleted(persistence->Data().IsComplete());
    // The file stays; the next save fills a fresh record.
    persistence->Clear();
  }
  // Deferred by a frame even without a save file, so the callback runs after the completion state
  // is in place.
  CallNextFrame(std::move(callback));
}

void ManagerTutorial::RunSetup(Callback callback) {
  // Emptied first, so a repeated set-up without settings does not keep the groups of the last one.
  _mergeableGeneratorGroupsAssignedForFirstTime.clear();
  if (auto* persistence = EnsurePersistence()) {
    auto& record = persistence->Data();
    SetCompleted(record.IsComplete());
    // Copied before Clear below, as record refers to data the persistence manager holds.
    _mergeableGeneratorGroupsAssignedForFirstTime = record.MergeableGeneratorGroupsAssignedForFirstTime();
    persistence->Clear();
  }
  CallNextFrame(std::move(callback));
}

void ManagerTutorial::CompleteGeneratorGroup(const std::string& id) {
  _mergeableGeneratorGroupsAssignedForFirstTime.push_back(id);
  auto* persistence = EnsurePersistence();
  if (!persistence) return;
  // The save finishes later, when the module may be gone or its persistence disposed, so the
  // callback checks both.
  Handle<ManagerTutorial> self(this);
  persistence->SaveAsync([self] {
    if (self && self->Persistence()) self->Persistence()->Clear();
  });
}

}  // namespace bw

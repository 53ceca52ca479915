// The renaming upgrade of the managers' save: read the old version, rename, write the new one, then back up.
#include "managers/ChangeManagerKeysUpgrader.h"

#include "engine/core/Log.h"
#include "framework/context/FrameworkContext.h"
#include "framework/persistence/SaveFiles.h"

namespace bw {

// Carries the managers' save from the previous version's file to the current one in a single step.
// Both names come from the settings' save name and a version; the record is loaded, its keys are
// renamed in memory, and the old file becomes a backup only after the new one is written. The
// callback is called on each path, also when there is nothing to upgrade.
BW_REGISTER_TYPE(Asset, ChangeManagerKeysUpgrader, "ChangeManagerKeysUpgrader");

namespace {
// Gives the name a file has on disk, which Exists, Delete and Move need here; LoadData and
// SaveData are given the plain path.
std::string T(IPersistenceProvider& provider, const std::string& text) {
  return FileNameFromTransformed(provider.EncryptionProvider().Encrypt(text));
}
}  // namespace

void ChangeManagerKeysUpgrader::Upgrade(Engine& engine, Callback callback) {
  auto* module = _managersModule.Get();
  auto* settings = module ? module->Settings() : nullptr;
  if (!settings || !_persistenceProvider) {
    callback();
    return;
  }
  auto& provider = *_persistenceProvider;
  FileSystem& files = engine.Service<FrameworkContext>().Files();
  SaveFiles& saves = engine.Service<SaveFiles>();
  const std::string name = settings->GetSaveDataName(*module);
  const std::string old = T(provider, name + "_" + _previousVersionName) + ".gd";
  if (files.Exists(old)) {
    GeneratorManagersSaveData record;
    const auto folder = saves.Folder();
    // A file without a list of managers is left as it is.
    if (provider.LoadData(saves, (folder / (name + "_" + _previousVersionName + ".gd")).string(), record) &&
        record._hasManagers) {
      // Couples apply in authored order to keys already renamed, so A to B followed by B to C can
      // take one manager from A to C.
      for (auto& couple : _managerTokenAmountCouples)
        for (auto& manager : record._managers)
          if (manager.Key() == couple.OriginalKey()) {
            manager.SetKey(couple.NewKey());
            break;
          }
      const std::string target = (folder / (name + "_" + settings->VersionName() + ".gd")).string();
      if (provider.SaveData(saves, record, target)) {
        const std::string backup = T(provider, name + "_" + _previousVersionName) + ".gd.bak";
        // An earlier backup is removed so that the move finds its target name free.
        if (files.Exists(backup)) files.Delete(backup);
        files.Move(old, backup);
      } else {
        Log::Error("ChangeManagerKeysUpgrader", "the renamed managers could not be written; the old file stays");
      }
    }
  }
  callback();
}

}  // namespace bw

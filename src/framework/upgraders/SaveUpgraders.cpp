// The file moves of the save upgraders; a second run finds nothing left to do.
#include "framework/upgraders/SaveUpgraders.h"

#include <filesystem>

#include "engine/routines/Routine.h"
#include "framework/context/FrameworkContext.h"

namespace bw {

// Brings save files to new names by copying first and then moving the original to a .gd.bak name.
// One upgrader walks the whole file list as a routine, decrypting names and cutting paths from
// them; the other handles a single configured file within the call and keeps the original unless
// told otherwise. Both build their names through T, leave an existing target alone, and invoke the
// callback when done.
BW_REGISTER_TYPE(Asset, RemovePathFromFileNameUpgrader, "RemovePathFromFileNameUpgrader");
BW_REGISTER_TYPE(Asset, DuplicateSaveDataFileUpgrader, "DuplicateSaveDataFileUpgrader");

namespace {
namespace fs = std::filesystem;

// The writer's text transform as a file name; the MessagePack writers name files as they are.
std::string T(IPersistenceProvider* provider, const std::string& text) {
  auto* json = dynamic_cast<JsonPersistenceProvider*>(provider);
  // The cast gives null for another provider type and for no provider, and the text then passes on
  // unencrypted.
  return FileNameFromTransformed(json ? json->EncryptionProvider().Encrypt(text) : text);
}
std::optional<std::string> TInverse(IPersistenceProvider* provider, const std::string& fileName) {
  auto* json = dynamic_cast<JsonPersistenceProvider*>(provider);
  const std::string transformed = TransformedFromFileName(fileName);
  return json ? json->EncryptionProvider().Decrypt(transformed) : std::optional<std::string>(transformed);
}
void ReplaceBackup(FileSystem& files, const std::string& from, const std::string& backup) {
  if (files.Exists(backup)) files.Delete(backup);
  files.Move(from, backup);
}
}  // namespace

int RemovePathFromFileNameUpgrader::TotalSteps(Engine& engine) {
  // One step per listed file, matching the SetProgress call that ends each turn of the loop in
  // Run.
  return static_cast<int>(engine.Service<FrameworkContext>().Files().List().size());
}

void RemovePathFromFileNameUpgrader::Upgrade(Engine& engine, Callback callback) {
  engine.Service<Routines>().Start(*this, Run(engine, std::move(callback)), "RemovePathFromFileNameUpgrader");
}

Routine RemovePathFromFileNameUpgrader::Run(Engine& engine, Callback callback) {
  FileSystem& files = engine.Service<FrameworkContext>().Files();
  for (const std::string& listed : files.List()) {
    const std::string n = fs::path(listed).stem().string();
    if (files.Exists(n)) {
      // A name that cannot be decrypted yields no value, and its file stays as it is.
      if (auto f = TInverse(_persistenceProvider.get(), n)) {
        // For example, a decrypted /data/saves/Progress.gd gives Progress; the backup name below
        // is built from the full path instead.
        const std::string shortName = fs::path(*f).stem().string();
        const std::string target = T(_persistenceProvider.get(), shortName) + ".gd";
        if (!files.Exists(target)) {
          files.Copy(n, target);
          ReplaceBackup(files, n, T(_persistenceProvider.get(), *f) + ".gd.bak");
        }
      }
      // Gives up the frame after a file has been looked at, so a long list is spread over many
      // frames.
      co_await NextFrame();
    }
    SetProgress(Progress() + 1);
  }
  callback();
}

void DuplicateSaveDataFileUpgrader::Describe(Fields& fields) {
  fields("_sourceDecryptedName", _sourceDecryptedName);
  fields("_sourcePersistenceProvider", _sourcePersistenceProvider);
  fields("_targetDecryptedName", _targetDecryptedName);
  fields("_targetPersistenceProvider", _targetPersistenceProvider);
  fields("_setSourceObsolete", _setSourceObsolete);
  fields("_backupPersistenceProvider", _backupPersistenceProvider);
}

void DuplicateSaveDataFileUpgrader::Upgrade(Engine& engine, Callback callback) {
  FileSystem& files = engine.Service<FrameworkContext>().Files();
  // The extension is transformed together with the name.
  const std::string source = T(_sourcePersistenceProvider.get(), _sourceDecryptedName + ".gd");
  if (files.Exists(source)) {
    const std::string target = T(_targetPersistenceProvider.get(), _targetDecryptedName + ".gd");
    if (!files.Exists(target)) {
      files.Copy(source, target);
      if (_setSourceObsolete)
        ReplaceBackup(files, source, T(_backupPersistenceProvider.get(), _sourceDecryptedName) + ".gd.bak");
    }
  }
  // Reached also when the source is missing or the target exists, so the caller is not left
  // waiting.
  callback();
}

}  // namespace bw

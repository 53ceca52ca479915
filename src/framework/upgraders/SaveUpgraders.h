// Save upgraders that move files left by earlier versions before any module reads its file: one renames files
// whose names still hold a full path, one copies a save file to a new name.
#pragma once
#include <memory>
#include <string>

#include "framework/modules/ModulesManager.h"
#include "framework/persistence/PersistenceProvider.h"

namespace bw {

class RemovePathFromFileNameUpgrader : public Upgrader {
 public:
  void Describe(Fields& fields) override { fields("_persistenceProvider", _persistenceProvider); }
  void SetPersistenceProvider(std::unique_ptr<IPersistenceProvider> provider) {
    _persistenceProvider = std::move(provider);
  }
  int TotalSteps(Engine& engine) override;
  void Upgrade(Engine& engine, Callback callback) override;

 private:
  Routine Run(Engine& engine, Callback callback);
  std::unique_ptr<IPersistenceProvider> _persistenceProvider;
};

class DuplicateSaveDataFileUpgrader : public Upgrader {
 public:
  void Describe(Fields& fields) override;
  void Configure(std::string source, std::string target, bool setSourceObsolete) {
    _sourceDecryptedName = std::move(source);
    _targetDecryptedName = std::move(target);
    _setSourceObsolete = setSourceObsolete;
  }
  int TotalSteps(Engine&) override { return 1; }
  void Upgrade(Engine& engine, Callback callback) override;

 private:
  std::string _sourceDecryptedName;
  std::unique_ptr<IPersistenceProvider> _sourcePersistenceProvider;
  std::string _targetDecryptedName;
  std::unique_ptr<IPersistenceProvider> _targetPersistenceProvider;
  bool _setSourceObsolete = false;
  std::unique_ptr<IPersistenceProvider> _backupPersistenceProvider;
};

}  // namespace bw

// Moves the managers' save of an older version to the current one, renaming manager keys on the way; the new
// file is written before the old one is moved aside, so a failed write loses nothing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/ModulesManager.h"
#include "framework/persistence/PersistenceProvider.h"
#include "managers/GeneratorManagersModule.h"

namespace bw {

struct ManagerKeysCouple : Describable {
  std::string _originalKey;
  std::string _newKey;
  const std::string& OriginalKey() const { return _originalKey; }
  const std::string& NewKey() const { return _newKey; }
  void Describe(Fields& f) override {
    f("_originalKey", _originalKey);
    f("_newKey", _newKey);
  }
};

class ChangeManagerKeysUpgrader : public Upgrader {
 public:
  void Describe(Fields& f) override {
    f("_previousVersionName", _previousVersionName);
    f("_managerTokenAmountCouples", _managerTokenAmountCouples);
    f.Required("_managersModule", _managersModule);
    f("_persistenceProvider", _persistenceProvider);
  }
  int TotalSteps(Engine&) override { return 1; }
  void Upgrade(Engine& engine, Callback callback) override;

  std::string _previousVersionName;
  std::vector<ManagerKeysCouple> _managerTokenAmountCouples;
  AssetRef<GeneratorManagersModule> _managersModule;
  std::unique_ptr<IPersistenceProvider> _persistenceProvider;
};

}  // namespace bw

// DebugConsoleManagersVariablesHandler: the console's "Get All Chefs!": every manager's give-all, once per manager.
#pragma once
#include "engine/assets/Asset.h"
#include "managers/GeneratorManagersModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleManagersVariablesHandler : public DebugConsoleHandler {
 public:
  void Describe(Fields& f) override { f("_managersModule", _managersModule); }
  void GetAllManagers();

 protected:
  void Start() override;

 private:
  AssetRef<GeneratorManagersModule> _managersModule;
};

}  // namespace bw

// The console's managers command.
#include "services/console/DebugConsoleManagersVariablesHandler.h"

#include "managers/GeneratorManagersController.h"

namespace bw {

BW_COMPONENT(DebugConsoleManagersVariablesHandler, "DebugConsoleManagersVariablesHandler");

void DebugConsoleManagersVariablesHandler::Start() {
  RegisterAction("(Misc) Get All Chefs!", [this] { GetAllManagers(); });
}

// Each call gives every manager its tokens, so each ends with that many times the number of managers.
void DebugConsoleManagersVariablesHandler::GetAllManagers() {
  auto* controller = _managersModule ? _managersModule->Controller() : nullptr;
  if (!controller) return;
  const size_t count = controller->Managers().size();
  for (size_t i = 0; i < count; ++i) controller->GetAllManagers();
}

}  // namespace bw

// The console's season command.
#include "services/console/DebugConsoleSeasonEventsVariablesHandler.h"

namespace bw {

// Puts one named action on the debug console at start, which passes straight on to the season
// events module.
BW_COMPONENT(DebugConsoleSeasonEventsVariablesHandler, "DebugConsoleSeasonEventsVariablesHandler");

void DebugConsoleSeasonEventsVariablesHandler::Start() {
  RegisterAction("Fill All Event Game Energy", [this] { RefillAllEventGamesEnergy(); });
}

}  // namespace bw

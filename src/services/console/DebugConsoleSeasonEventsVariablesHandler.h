// DebugConsoleSeasonEventsVariablesHandler: the console's refill of every event game's energy.
#pragma once
#include "engine/assets/Asset.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

// Holds a required reference to the season events module and forwards the console's action to it;
// the base class unregisters that action when the component is destroyed.
class DebugConsoleSeasonEventsVariablesHandler : public DebugConsoleHandler {
 public:
  void Describe(Fields& f) override { f.Required("_seasonEventsModule", _seasonEventsModule); }
  void RefillAllEventGamesEnergy() { _seasonEventsModule->RefillAllEventGamesEnergy(); }

 protected:
  void Start() override;

 private:
  AssetRef<SeasonEventsModule> _seasonEventsModule;
};

}  // namespace bw

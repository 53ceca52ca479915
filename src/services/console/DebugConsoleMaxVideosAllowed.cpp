// The console's rewarded-video limits.
#include "services/console/DebugConsoleMaxVideosAllowed.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Assets.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/equations/Equations.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"
#include "production/lines/MergeableGeneratorModel.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {
namespace {

// The largest 32-bit count rather than infinity, so every count compared with it stays a plain number.
SimpleValueEquation& Unlimited() {
  // Being static, the one equation is made on first use and lasts until the program ends, so lines
  // and buildings can share a pointer to it.
  static SimpleValueEquation equation(std::numeric_limits<int32_t>::max());
  return equation;
}

// Applies one choice to every line and building of the current restaurant: either the shared
// unlimited equation or the one from each object's own model. Restoring reads the model again, so
// no earlier limit has to be remembered and repeating a call gives the same result.
void SetLimits(MultiManagementModule* module, bool unlimited) {
  auto* controller = module ? module->Controller() : nullptr;
  auto* modules = module ? module->GetModulesManager() : nullptr;
  if (!controller || !modules) return;
  // Location addresses count from one.
  const std::string prefix = "Restaurant" + std::to_string(controller->CurrentLocationIndex() + 1);
  // Index 0 gives "Restaurant1Generators". A module that isn't found skips only its own half, so
  // buildings are still handled without generators.
  if (auto* generators = modules->GetModule<MergeableGeneratorsModule>(prefix + "Generators"))
    if (auto* lines = generators->Controller())
      for (auto* line : lines->Generators())
        if (line && line->HasModel())
          line->SetMaxVideosAllowedEquation(unlimited ? &Unlimited() : line->Model().MaxVideosAllowedEquation());
  if (auto* buildings = modules->GetModule<BuildingsModule>(prefix + "Buildings"))
    if (auto* list = buildings->Controller())
      for (auto* building : list->Buildings())
        if (building)
          building->SetMaxVideosAllowedEquation(unlimited ? &Unlimited()
                                                          : building->Model().MaxVideosAllowedEquation());
}

}  // namespace

BW_COMPONENT(DebugConsoleMaxVideosAllowed, "DebugConsoleMaxVideosAllowed");

// Disable refers to the limit, not to the videos: this call lifts the limit, and EnableVideos
// brings the model's limit back.
void DebugConsoleMaxVideosAllowed::DisableVideos(MultiManagementModule* module) { SetLimits(module, true); }
void DebugConsoleMaxVideosAllowed::EnableVideos(MultiManagementModule* module) { SetLimits(module, false); }

// These two outlive the component, so they find the module by its address when run and are registered once per
// console.
void DebugConsoleMaxVideosAllowed::Start() {
  DebugConsole& console = Console();
  const auto& actions = console.Actions();
  // Checking one name is enough because the two actions are registered together below.
  if (std::any_of(actions.begin(), actions.end(), [](const auto& a) { return a.name == kDisable; })) return;
  Engine* engine = &GetEngine();
  const std::string address = _multiManagementModule.Address();
  // Captures the engine pointer and a copy of the address, never this, so it still works after the
  // component is destroyed. A null result is harmless, as SetLimits returns on it.
  auto find = [engine, address] { return engine->Service<Assets>().LoadNow<MultiManagementModule>(address); };
  console.RegisterAction(kDisable, [find] { DisableVideos(find()); });
  console.RegisterAction(kEnable, [find] { EnableVideos(find()); });
}

}  // namespace bw

// The console's restaurant commands.
#include "services/console/DebugConsoleRestaurantVariablesHandler.h"

#include "engine/core/Log.h"

namespace bw {

// Offers console commands that reload the current restaurant, list the view keys and give the
// current restaurant another key. Both the reload and the key change find their target through
// CurrentLocation, which returns null when it can't be resolved. Changing the key swaps it with
// the location that holds it, then reloads the scene.
BW_COMPONENT(DebugConsoleRestaurantVariablesHandler, "DebugConsoleRestaurantVariablesHandler");

void DebugConsoleRestaurantVariablesHandler::Start() {
  RegisterAction("(Misc) Reload Current Restaurant", [this] { ReloadCurrentLocation(); });
  RegisterAction("(Misc) Print Restaurant View Keys", [this] { PrintAvailableRestaurantViewKeys(); });
  OnVariableChange(DebugConsoleVariables::CurrentRestaurantViewKey, [this](const DebugConsole::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) SetViewKey(*text);
  });
}

MultiManagementLocation* DebugConsoleRestaurantVariablesHandler::CurrentLocation() const {
  auto* controller = _multiManagementModule->Controller();
  auto* settings = _multiManagementModule->Settings();
  if (!controller || !settings) return nullptr;
  auto& locations = settings->Locations();
  const int index = controller->CurrentLocationIndex();
  // The index is checked against the settings list because it comes from the controller, a
  // separate source.
  return index >= 0 && index < static_cast<int>(locations.size()) ? &locations[static_cast<size_t>(index)] : nullptr;
}

void DebugConsoleRestaurantVariablesHandler::ReloadCurrentLocation() {
  auto* location = CurrentLocation();
  if (location && location->Scene()) GetEngine().Service<ScenesManager>().ChangeScene(location->Scene()->Get());
}

void DebugConsoleRestaurantVariablesHandler::PrintAvailableRestaurantViewKeys() {
  auto* settings = _multiManagementModule->Settings();
  if (!settings) return;
  std::string line = "Restaurant View Keys:";
  for (const auto& location : settings->Locations()) line += "\n" + location.ViewKey();
  Log::Event("Console", line);
}

void DebugConsoleRestaurantVariablesHandler::SetViewKey(const std::string& value) {
  auto* current = CurrentLocation();
  if (value.empty() || !current) return;
  // The current key is refused first; otherwise the search below could find the current location
  // itself and swap it with itself.
  if (value == current->ViewKey()) {
    Log::Event("Console", "Set Current Restaurant View Key failed. Input ViewKey is Current Restaurant View Key");
    return;
  }
  // Settings can be used unchecked here, since CurrentLocation returned a location and it does so
  // only when they exist.
  auto& locations = _multiManagementModule->Settings()->Locations();
  auto other = std::find_if(locations.begin(), locations.end(), [&](const auto& l) { return l.ViewKey() == value; });
  if (other == locations.end()) {
    Log::Event("Console", "Set Current Restaurant View Key Failed. View Key not found");
    return;
  }
  // The other location takes the current key before that key is overwritten. With current "a" and
  // other "b", typing "b" leaves current "b" and other "a", so no key is lost or duplicated; in
  // the reverse order both would end as "b".
  other->SetViewKey(current->ViewKey());
  current->SetViewKey(value);
  // The reload comes after both keys are set, so the scene change starts with the swap complete.
  ReloadCurrentLocation();
  Log::Event("Console", "Current Restaurant View Key changed to: " + value);
}

}  // namespace bw

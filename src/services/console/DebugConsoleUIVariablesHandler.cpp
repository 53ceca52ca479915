// The console's HUD switches.
#include "services/console/DebugConsoleUIVariablesHandler.h"

#include <algorithm>
#include <functional>

namespace bw {

// Turns tagged objects on and off from console variables. A handler's start registers one callback
// per switch and then applies the current values; a change of the active scene applies them again
// through HiddenByConsole. Apply finds visible objects by walking the scenes and hidden ones in a
// shared list, because the walk skips whatever is inactive.
BW_COMPONENT(DebugConsoleUIVariablesHandler, "DebugConsoleUIVariablesHandler");

namespace {

// An inactive or dying object ends the walk for its whole subtree, so a tagged child of a hidden
// parent isn't found.
void CollectActive(Object& object, const std::string& tag, std::vector<Object*>& found) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
  if (object.HasTag(tag)) found.push_back(&object);
  for (const auto& child : object.Children()) CollectActive(*child, tag, found);
}

std::vector<Object*> ActiveWithTag(Engine& engine, const std::string& tag) {
  std::vector<Object*> found;
  for (const auto& scene : engine.Scenes())
    for (const auto& root : scene->Roots()) CollectActive(*root, tag, found);
  return found;
}

}  // namespace

HiddenByConsole::HiddenByConsole(Engine& engine) {
  // One listener for the run: every new scene is brought to the switches' current values.
  engine.OnActiveSceneChanged.Subscribe(*this, [&engine](Scene&) { DebugConsoleUIVariablesHandler::ApplyAll(engine); });
}

const std::vector<DebugConsoleUIVariablesHandler::Switch>& DebugConsoleUIVariablesHandler::Switches() {
  static const std::vector<Switch> switches = {
      {DebugConsoleVariables::GameplayPanelsActive, "GameplayPanel", true},
      {DebugConsoleVariables::GameplaySlidersActive, "GameplaySlider", true},
      {DebugConsoleVariables::TapEffectsActive, "TapEffects", false},
      {DebugConsoleVariables::LateralButtonsActive, "LateralButtons", false},
      {DebugConsoleVariables::FooterActive, "Footer", false},
      {DebugConsoleVariables::HeaderActive, "Header", false},
  };
  return switches;
}

void DebugConsoleUIVariablesHandler::Start() {
  Engine& engine = GetEngine();
  engine.Service<HiddenByConsole>();
  for (const auto& which : Switches())
    OnVariableChange(which.variable, [&engine, which](const DebugConsole::Value& value) {
      if (const bool* on = std::get_if<bool>(&value)) Apply(engine, which, *on);
    });
  ApplyAll(engine);
}

void DebugConsoleUIVariablesHandler::ApplyAll(Engine& engine) {
  auto& console = engine.Service<DebugConsoleVariables>().Console();
  for (const auto& which : Switches())
    if (auto* variable = console.FindVariable(which.variable))
      if (const bool* on = std::get_if<bool>(&variable->value)) Apply(engine, which, *on);
}

void DebugConsoleUIVariablesHandler::Apply(Engine& engine, const Switch& which, bool active) {
  auto& hidden = engine.Service<HiddenByConsole>()._inactiveObjects;
  // Must come before the loops below, which dereference the handles left in the list.
  std::erase_if(hidden, [](const Handle<Object>& h) { return !h || h->IsDestroying(); });
  const std::vector<Object*> activeNow = ActiveWithTag(engine, which.tag);
  std::vector<Object*> targets;
  for (Object* object : activeNow) {
    targets.push_back(object);
    if (!which.all) break;
  }
  for (const auto& h : hidden) {
    // A first-only switch turns to the hidden list only when the walk found nothing: a footer
    // hidden earlier is brought back from here.
    if (!which.all && !targets.empty()) break;
    if (h->HasTag(which.tag)) targets.push_back(h.Get());
  }
  // The targets are gathered beforehand because this loop edits the hidden list, which the loop
  // above iterates.
  for (Object* object : targets) {
    object->SetActive(active);
    // Removing before adding keeps one entry per object, even when it is hidden twice in a row.
    std::erase_if(hidden, [object](const Handle<Object>& h) { return h.Get() == object; });
    if (!active) hidden.emplace_back(object);
  }
}

}  // namespace bw

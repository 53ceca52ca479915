// DebugConsoleUIVariablesHandler: the console's six "(Show UI)" switches, which hide or show the tagged parts of
// the HUD and the world, and keep them so in the next scene. The hidden objects and the scene-change listener are
// one for the whole run, kept by the console's variables, so a destroyed handler or object is never reached.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleUIVariablesHandler : public DebugConsoleHandler {
 public:
  struct Switch {
    const char* variable;
    const char* tag;
    bool all;  // every object with the tag, or the first
  };
  static const std::vector<Switch>& Switches();

  // Applies one switch to the scenes that are loaded now.
  static void Apply(Engine& engine, const Switch& which, bool active);
  static void ApplyAll(Engine& engine);

 protected:
  void Start() override;
};

// What the switches hid, for the whole run: handles, so an object destroyed with its scene drops out by itself.
class HiddenByConsole : public EngineService, public Owner {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  explicit HiddenByConsole(Engine& engine);
  std::vector<Handle<Object>> _inactiveObjects;
};

}  // namespace bw

// The console's variables and the base of its handlers.
#include "services/console/DebugConsoleVariables.h"

#include <charconv>
#include <cmath>

namespace bw {

// Registers the console's variables with their defaults, "Not Set" for the text entries and true
// for the UI toggles. Handlers reach the console through this service, so the variables are there
// before a callback is attached to one. Each handler keeps the ids it receives and gives them back
// when it is destroyed.
DebugConsoleVariables::DebugConsoleVariables(Engine& engine) : _console(&engine.Service<DebugConsole>()) {
  for (const char* text : {SoftCurrencyAmount, HardCurrencyAmount, UpgradeCurrencyAmount})
    _console->AddVariable(text, std::string(kNotSet));
  for (const char* toggle : {HeaderActive, FooterActive, LateralButtonsActive, GameplaySlidersActive, TapEffectsActive,
                             GameplayPanelsActive})
    _console->AddVariable(toggle, true);
  _console->AddVariable(CurrentRestaurantViewKey, std::string(kNotSet));
}

std::optional<double> DebugConsoleVariables::ParseAmount(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so the end check is what rejects
  // "12abc"; "nan" parses without error and falls to the finite check. Leading spaces and a
  // leading plus are refused too.
  if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

DebugConsole& DebugConsoleHandler::Console() { return GetEngine().Service<DebugConsoleVariables>().Console(); }

void DebugConsoleHandler::RegisterAction(std::string name, std::function<void()> run) {
  _actions.push_back(Console().RegisterAction(std::move(name), std::move(run)));
}

void DebugConsoleHandler::OnVariableChange(const std::string& variable,
                                           std::function<void(const DebugConsole::Value&)> callback) {
  if (auto id = Console().AddCallback(variable, std::move(callback))) _callbacks.push_back(id);
}

void DebugConsoleHandler::OnDestroy() {
  auto& console = Console();
  for (auto id : _actions) console.UnregisterAction(id);
  for (auto id : _callbacks) console.RemoveCallback(id);
  _actions.clear();
  _callbacks.clear();
}

}  // namespace bw

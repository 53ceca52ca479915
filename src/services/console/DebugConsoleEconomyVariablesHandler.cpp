// The console's currency commands.
#include "services/console/DebugConsoleEconomyVariablesHandler.h"

#include "engine/core/Log.h"
#include "framework/format/BigNumbersHelper.h"
#include "presentation/counters/CurrencyView.h"

namespace bw {

// Lets the console print and set the hard currency and the current restaurant's two currencies.
// The hard currency is a direct asset reference, while the restaurant ones are looked up by a name
// built from the current scene. Each command repeats that lookup when it runs, so it follows the
// player to another restaurant. Typed amounts all end in SetAmount, which updates the currency and
// then the counters on screen.
BW_COMPONENT(DebugConsoleEconomyVariablesHandler, "DebugConsoleEconomyVariablesHandler");

void DebugConsoleEconomyVariablesHandler::Describe(Fields& f) {
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_economyModule", _economyModule);
  f.Required("_hardCurrency", _hardCurrency);
}

void DebugConsoleEconomyVariablesHandler::Start() {
  RegisterAction("(Currency) Print HardCurrency", [this] { PrintHardCurrency(); });
  RegisterAction("(Currency) Print Current Restaurant SoftCurrency", [this] { PrintSoftCurrency(); });
  RegisterAction("(Currency) Print Current Restaurant UpgradeCurrency", [this] { PrintUpgradeCurrency(); });
  OnVariableChange(DebugConsoleVariables::HardCurrencyAmount,
                   [this](const DebugConsole::Value& value) { SetAmount(_hardCurrency.Get(), value); });
  OnVariableChange(DebugConsoleVariables::SoftCurrencyAmount, [this](const DebugConsole::Value& value) {
    SetAmount(RestaurantCurrency(SoftCurrencyBaseName), value);
  });
  OnVariableChange(DebugConsoleVariables::UpgradeCurrencyAmount, [this](const DebugConsole::Value& value) {
    SetAmount(RestaurantCurrency(UpgradeCurrencyBaseName), value);
  });
}

std::string DebugConsoleEconomyVariablesHandler::CurrentSceneName() const {
  auto* controller = _multiManagementModule->Controller();
  auto* location = controller ? controller->CurrentLocation() : nullptr;
  // An empty name means there is no controller, location or scene, and RestaurantCurrency takes it
  // as nothing to look up.
  return location && location->Scene() ? location->Scene()->SceneName() : std::string();
}

CurrencyController* DebugConsoleEconomyVariablesHandler::RestaurantCurrency(const char* baseName) const {
  const std::string scene = CurrentSceneName();
  auto* settings = _economyModule->Settings();
  // In a scene named "Diner", the base name "SoftCurrency" looks up "DinerSoftCurrency". The empty
  // check keeps a bare base name from being searched for.
  return scene.empty() || !settings ? nullptr : settings->GetCurrency(scene + baseName);
}

void DebugConsoleEconomyVariablesHandler::PrintHardCurrency() {
  Log::Event("Console", "HardCurrency: " + BigNumbersHelper::FormatWithSuffix(_hardCurrency->Value(), false));
}

void DebugConsoleEconomyVariablesHandler::PrintSoftCurrency() { PrintRestaurantCurrency(SoftCurrencyBaseName); }
void DebugConsoleEconomyVariablesHandler::PrintUpgradeCurrency() { PrintRestaurantCurrency(UpgradeCurrencyBaseName); }

void DebugConsoleEconomyVariablesHandler::PrintRestaurantCurrency(const char* baseName) {
  auto* currency = RestaurantCurrency(baseName);
  if (!currency) return;
  // The scene name can't be empty here, because RestaurantCurrency would have returned null.
  Log::Event("Console",
             CurrentSceneName() + baseName + ": " + BigNumbersHelper::FormatWithSuffix(currency->Value(), false));
}

// The model's own counter when it names one; else every counter of the loaded scenes that shows this currency.
void DebugConsoleEconomyVariablesHandler::SetAmount(CurrencyController* currency, const DebugConsole::Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  auto amount = text ? DebugConsoleVariables::ParseAmount(*text) : std::nullopt;
  // A value that isn't text, or text that ParseAmount rejects, leaves the currency and its
  // counters untouched.
  if (!currency || !amount) return;
  currency->Set(*amount);
  if (auto* model = currency->Model())
    if (auto* counter = dynamic_cast<CurrencyView*>(model->View())) {
      // The model's view may be of another type, and then the cast gives null and the search below
      // runs instead.
      counter->Set(*amount);
      return;
    }
  std::vector<CurrencyView*> counters;
  for (const auto& scene : GetEngine().Scenes())
    for (const auto& root : scene->Roots()) root->GetComponentsInChildren(counters, true);
  // Counters are matched by the controller's identity, so those showing other currencies keep
  // their values.
  for (auto* counter : counters)
    if (counter->Currency() == currency) counter->Set(*amount);
}

}  // namespace bw

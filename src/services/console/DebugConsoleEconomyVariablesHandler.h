// DebugConsoleEconomyVariablesHandler: the console's currency commands: print the gems and the current
// restaurant's coins and upgrade currency, and set any of the three by typing an amount.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/locations/MultiManagementModule.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/EconomyModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleEconomyVariablesHandler : public DebugConsoleHandler {
 public:
  static constexpr const char* SoftCurrencyBaseName = "SoftCurrency";
  static constexpr const char* UpgradeCurrencyBaseName = "UpgradeCurrency";

  void Describe(Fields& f) override;
  void PrintHardCurrency();
  void PrintSoftCurrency();
  void PrintUpgradeCurrency();

 protected:
  void Start() override;

 private:
  std::string CurrentSceneName() const;
  // The current restaurant's currency: its scene name followed by the base name.
  CurrencyController* RestaurantCurrency(const char* baseName) const;
  void PrintRestaurantCurrency(const char* baseName);
  // Sets the pending value of the currency and of its counter, so the next late frame commits and shows it.
  void SetAmount(CurrencyController* currency, const DebugConsole::Value& value);

  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<EconomyModule> _economyModule;
  AssetRef<CurrencyController> _hardCurrency;
};

}  // namespace bw

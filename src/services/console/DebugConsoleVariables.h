// DebugConsoleVariables: the console's variables, made once, when first used, each beginning from its default on
// every run; and DebugConsoleHandler, the base of the console's scene components, which ends what it registered.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/DebugConsole.h"

namespace bw {

class DebugConsoleVariables : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  static constexpr const char* SoftCurrencyAmount = "(Currency) Current Restaurant Soft Currency amount";
  static constexpr const char* HardCurrencyAmount = "(Currency) Hard Currency amount";
  static constexpr const char* UpgradeCurrencyAmount = "(Currency) Current Restaurant Upgrade Currency amount";
  static constexpr const char* HeaderActive = "(Show UI) Header Active";
  static constexpr const char* FooterActive = "(Show UI) Footer Active";
  static constexpr const char* LateralButtonsActive = "(Show UI) Lateral Buttons Active";
  static constexpr const char* GameplaySlidersActive = "(Show UI) Gameplay Sliders Active";
  static constexpr const char* TapEffectsActive = "(Show UI) Tap/Hover Effects Active";
  static constexpr const char* GameplayPanelsActive = "(Show UI) Gameplay Panels Active";
  static constexpr const char* CurrentRestaurantViewKey = "(Misc) Change Current Restaurant View Key";
  static constexpr const char* kNotSet = "Not Set";

  explicit DebugConsoleVariables(Engine& engine);
  DebugConsole& Console() const { return *_console; }

  // A finite number, the whole text; anything else (empty, "abc", "1e999", "nan", "12abc") is none.
  static std::optional<double> ParseAmount(const std::string& text);

 private:
  DebugConsole* _console;
};

class DebugConsoleHandler : public Component {
 protected:
  DebugConsole& Console();
  // Both end when this component is destroyed, so no console entry ever calls a component that is gone.
  void RegisterAction(std::string name, std::function<void()> run);
  void OnVariableChange(const std::string& variable, std::function<void(const DebugConsole::Value&)> callback);
  void OnDestroy() override;

 private:
  std::vector<DebugConsole::Id> _actions, _callbacks;
};

}  // namespace bw

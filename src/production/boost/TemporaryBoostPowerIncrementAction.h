// An action that raises the boost's power by a fixed increment per level, once the boost module is initialised.
#pragma once
#include <memory>
#include <string>

#include "primitives/holders/ConfigHolder.h"
#include "production/boost/TemporaryBoostModule.h"

namespace bw {

// The action holds the authored data, a boost module reference and an increment, and makes a
// controller that does the work. Execute reads both through the controller's reference to its
// action, so a controller keeps no state of its own between calls.
class TemporaryBoostPowerIncrementAction : public IAction {
 public:
  TemporaryBoostPowerIncrementAction() = default;
  TemporaryBoostPowerIncrementAction(TemporaryBoostModule* module, float increment) : _increment(increment) {
    _temporaryBoostModule.Set(module);
  }
  void Describe(Fields& fields) override {
    // BlockFields takes two names for each value, the serialized field name and the plain one.
    BlockFields f(fields);
    f("_temporaryBoostModule", "temporaryBoostModule", _temporaryBoostModule);
    f("_increment", "increment", _increment);
  }
  std::unique_ptr<IActionController> GetController() override;
  TemporaryBoostModule* GetTemporaryBoostModule() const { return _temporaryBoostModule.Get(); }
  float Increment() const { return _increment; }

  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  float _increment = 0;
};

class TemporaryBoostPowerIncrementActionController : public IActionController {
 public:
  explicit TemporaryBoostPowerIncrementActionController(TemporaryBoostPowerIncrementAction& action) : _action(action) {}
  bool Execute(const std::vector<double>& args) override;

 private:
  // A reference, not a copy: the action must outlive the controllers it hands out.
  TemporaryBoostPowerIncrementAction& _action;
};

}  // namespace bw

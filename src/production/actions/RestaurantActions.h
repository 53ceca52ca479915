// The two actions on a whole restaurant: the global income multiplier (levels add up) and the maximum offline
// time (levels multiply). Both wait for the production module's initialisation.
#pragma once
#include <memory>

#include "primitives/holders/ConfigHolder.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Defines two actions that have the same shape, a module and an equation, and the controllers that
// run them. GetController makes a new controller on each call, and that controller starts with no
// applied multiplier and refers back to its action. The action therefore has to outlive it, and
// callers should keep one controller for as long as its levels build on each other.
class ImproveGeneratorsIncomeAction : public IAction {
 public:
  ImproveGeneratorsIncomeAction() = default;
  ImproveGeneratorsIncomeAction(MergeableGeneratorsModule* module, std::unique_ptr<IEquation> equation,
                                bool isTemporary);
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    // The first name is the field's own and the second its key in config; both have to match the
    // data being read.
    f("_generatorsModule", "generatorsModule", _generatorsModule);
    f("_multiplierEquation", "multiplierEquation", _multiplierEquation);
    f("_isTemporary", "isTemporary", _isTemporary);
  }
  std::unique_ptr<IActionController> GetController() override;
  MergeableGeneratorsModule* GeneratorsModule() const { return _generatorsModule.Get(); }
  IEquation* MultiplierEquation() const { return _multiplierEquation.get(); }
  bool IsTemporary() const { return _isTemporary; }

  AssetRef<MergeableGeneratorsModule> _generatorsModule;
  std::unique_ptr<IEquation> _multiplierEquation;
  // Handed on with every factor this action sends.
  bool _isTemporary = false;
};

class ImproveGeneratorsIncomeActionController : public IActionController {
 public:
  explicit ImproveGeneratorsIncomeActionController(ImproveGeneratorsIncomeAction& action) : _action(action) {}
  bool Execute(const std::vector<double>& args) override;
  // The equation's value for a single level, without applying it.
  double GetMultiplier(int level) const;
  double CurrentMultiplier() const { return _currentMultiplier; }

 private:
  ImproveGeneratorsIncomeAction& _action;
  // The sum applied so far; 0 means that nothing has been applied, and Execute then sends the
  // plain value instead of a ratio.
  double _currentMultiplier = 0;
};

class OfflineTimeMultiplyAction : public IAction {
 public:
  OfflineTimeMultiplyAction() = default;
  OfflineTimeMultiplyAction(MergeableGeneratorsModule* module, std::unique_ptr<IEquation> equation);
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_generatorsModule", "generatorsModule", _generatorsModule);
    // The config key ends in "Config" here, unlike the income action's, so the two can't be
    // swapped.
    f("_multiplierEquation", "multiplierEquationConfig", _multiplierEquation);
  }
  std::unique_ptr<IActionController> GetController() override;
  MergeableGeneratorsModule* GeneratorsModule() const { return _generatorsModule.Get(); }
  IEquation* MultiplierEquation() const { return _multiplierEquation.get(); }

  AssetRef<MergeableGeneratorsModule> _generatorsModule;
  std::unique_ptr<IEquation> _multiplierEquation;
};

class OfflineTimeMultiplyActionController : public IActionController {
 public:
  explicit OfflineTimeMultiplyActionController(OfflineTimeMultiplyAction& action) : _action(action) {}
  OfflineTimeMultiplyAction& Action() const { return _action; }
  bool Execute(const std::vector<double>& args) override;
  double GetMultiplier(int level) const;
  float CurrentMultiplier() const { return _currentMultiplier; }

 private:
  OfflineTimeMultiplyAction& _action;
  // The product of the factors applied so far, in single precision, with 0 marking the state
  // before the first one.
  float _currentMultiplier = 0;
};

}  // namespace bw

// The two actions on a whole restaurant: the global income multiplier (levels add up) and the maximum offline
// time (levels multiply). Both wait for the production module's initialisation.
#pragma once
#include <memory>

#include "primitives/holders/ConfigHolder.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

class ImproveGeneratorsIncomeAction : public IAction {
 public:
  ImproveGeneratorsIncomeAction() = default;
  ImproveGeneratorsIncomeAction(MergeableGeneratorsModule* module, std::unique_ptr<IEquation> equation,
                                bool isTemporary);
  void Describe(Fields& f) override {
    f("_generatorsModule", _generatorsModule);
    f("_multiplierEquation", _multiplierEquation);
    f("_isTemporary", _isTemporary);
  }
  std::unique_ptr<IActionController> GetController() override;
  std::unique_ptr<IActionConfig> GetConfig() const override;
  MergeableGeneratorsModule* GeneratorsModule() const { return _generatorsModule.Get(); }
  IEquation* MultiplierEquation() const { return _multiplierEquation.get(); }
  bool IsTemporary() const { return _isTemporary; }

  AssetRef<MergeableGeneratorsModule> _generatorsModule;
  std::unique_ptr<IEquation> _multiplierEquation;
  bool _isTemporary = false;
};

class ImproveGeneratorsIncomeActionController : public IActionController {
 public:
  explicit ImproveGeneratorsIncomeActionController(ImproveGeneratorsIncomeAction& action) : _action(action) {}
  bool Execute(const std::vector<double>& args) override;
  double GetMultiplier(int level) const;
  double CurrentMultiplier() const { return _currentMultiplier; }

 private:
  ImproveGeneratorsIncomeAction& _action;
  double _currentMultiplier = 0;
};

struct ImproveGeneratorsIncomeActionConfig : IActionConfig {
  std::string generatorsModule;
  EquationConfig multiplierEquation;
  bool isTemporary = false;
  std::unique_ptr<IAction> Get(ModulesManager* modules) const override;
  void Describe(Fields& f) override {
    f("generatorsModule", generatorsModule);
    f("multiplierEquation", multiplierEquation);
    f("isTemporary", isTemporary);
  }
};

class OfflineTimeMultiplyAction : public IAction {
 public:
  OfflineTimeMultiplyAction() = default;
  OfflineTimeMultiplyAction(MergeableGeneratorsModule* module, std::unique_ptr<IEquation> equation);
  void Describe(Fields& f) override {
    f("_generatorsModule", _generatorsModule);
    f("_multiplierEquation", _multiplierEquation);
  }
  std::unique_ptr<IActionController> GetController() override;
  std::unique_ptr<IActionConfig> GetConfig() const override;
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
  float _currentMultiplier = 0;
};

struct OfflineTimeMultiplyActionConfig : IActionConfig {
  std::string generatorsModule;
  EquationConfig multiplierEquationConfig;
  std::unique_ptr<IAction> Get(ModulesManager* modules) const override;
  void Describe(Fields& f) override {
    f("generatorsModule", generatorsModule);
    f("multiplierEquationConfig", multiplierEquationConfig);
  }
};

}  // namespace bw

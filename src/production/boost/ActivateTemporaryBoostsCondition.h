// Completes after boost time has been added a given number of times, whatever each addition's length.
#pragma once
#include <memory>
#include <string>

#include "primitives/holders/ConfigHolder.h"
#include "production/boost/TemporaryBoostModule.h"

namespace bw {

// Pairs a configured condition, which holds the boost module and the equation for the target, with
// a controller that holds the running count. The condition creates controllers and hands each a
// reference to itself, through which the controller reaches the module and recalculates the target
// on Reset.
class ActivateTemporaryBoostsCondition : public ICondition {
 public:
  ActivateTemporaryBoostsCondition() = default;
  ActivateTemporaryBoostsCondition(TemporaryBoostModule* module, std::unique_ptr<IEquation> needed)
      : _temporaryBoostsNeededEquation(std::move(needed)) {
    _temporaryBoostModule.Set(module);
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_temporaryBoostModule", "temporaryBoostModule", _temporaryBoostModule);
    f("_temporaryBoostsNeededEquation", "temporaryBoostsNeededEquation", _temporaryBoostsNeededEquation,
      ConfigRule::Required);
  }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  TemporaryBoostModule* GetTemporaryBoostModule() const { return _temporaryBoostModule.Get(); }
  IEquation* TemporaryBoostsNeededEquation() const { return _temporaryBoostsNeededEquation.get(); }
  // A missing equation gives 0, which a count of 0 already meets.
  double Needed() const { return _temporaryBoostsNeededEquation ? _temporaryBoostsNeededEquation->Calc({}) : 0; }

  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  std::unique_ptr<IEquation> _temporaryBoostsNeededEquation;
};

class ActivateTemporaryBoostsConditionController : public ConditionControllerBase {
 public:
  ActivateTemporaryBoostsConditionController(ActivateTemporaryBoostsCondition& condition, double completeValue,
                                             double progress);
  // Dispose may already have run by then; its steps can be repeated.
  ~ActivateTemporaryBoostsConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override;
  void Dispose() override;

 private:
  void Listen();
  void OnBoostAdded();
  // Held by reference, so the condition must outlive its controllers.
  ActivateTemporaryBoostsCondition& _condition;
  // Latches completion until Reset, so OnComplete is raised once per run.
  bool _completed = false;
  double _completeValue;
  double _progress;
  // At most one is active: _setup waits for the boost controller and is removed before _added
  // takes over.
  Subscription _setup, _added;
};

}  // namespace bw

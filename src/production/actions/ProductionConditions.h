// Conditions on a restaurant's lines: enough of the given lines have shown an item of a target level, or have
// raised their base item level to a target. Authored only.
#pragma once
#include <memory>
#include <vector>

#include "primitives/holders/Blocks.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Pairs two authored conditions with the controllers that track them at run time. A condition
// holds the module, the lines, the target level and the number of lines needed, and GetController
// makes a new controller that keeps a reference to it, so the condition must outlive its
// controllers. The base controller owns progress, completion and subscriptions, and a subclass
// supplies only Init and its test of a level. Start leads to Init once the module is ready, and
// Check decides completion.
class ReachGeneratorItemLevelsCondition : public ICondition {
 public:
  void Describe(Fields& f) override {
    f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
    f("_generatorModels", _generatorModels);
    f("_targetLevel", _targetLevel);
    f("_generatorsAmount", _generatorsAmount);
    f("_onlyExactLevel", _onlyExactLevel);
    f("_addProgressOnStartup", _addProgressOnStartup);
  }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  // An entry without a model or a running controller is skipped, so it can't add to the count.
  std::vector<AssetRef<MergeableGeneratorModel>> _generatorModels;
  int32_t _targetLevel = 0;
  // The number of lines needed, not a level. At 0 the condition completes on the first check.
  int32_t _generatorsAmount = 0;
  bool _onlyExactLevel = false;
  // When off, lines already at the target at initialisation are left out for good, and only later
  // unlocks count.
  bool _addProgressOnStartup = true;
};

// Follows the base item level instead of the highest unlocked item, with no exact mode and no
// choice about lines that start at the target.
class ReachGeneratorItemPurchaseLevelCondition : public ICondition {
 public:
  void Describe(Fields& f) override {
    f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
    f("_generatorModels", _generatorModels);
    f("_targetLevel", _targetLevel);
    f("_generatorsAmount", _generatorsAmount);
  }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;

  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  std::vector<AssetRef<MergeableGeneratorModel>> _generatorModels;
  int32_t _targetLevel = 0;
  int32_t _generatorsAmount = 0;
};

// The shared protocol: wait for the module, watch each line until it counts once, complete at the target count.
class GeneratorLinesConditionController : public ConditionControllerBase {
 public:
  ~GeneratorLinesConditionController() override;
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Completed() const { return _completed; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override;
  void Dispose() override;

 protected:
  GeneratorLinesConditionController(MergeableGeneratorsModule* module, int amount, double completeValue);
  // Runs when the module is initialised. An implementation counts or watches each line and must
  // end with Check, as the one in Start may have run earlier.
  virtual void Init() = 0;
  void Watch(MergeableGeneratorController& line, Subscription subscription);
  void Unwatch(MergeableGeneratorController& line);
  // Only adds to the progress; the caller has to follow with Check for completion to be noticed.
  void Count() { _progress += 1; }

  Handle<MergeableGeneratorsModule> _module;

 private:
  // Keeps the line beside its subscription so that Unwatch can find the one to remove.
  struct Watched {
    Handle<MergeableGeneratorController> line;
    Subscription subscription;
  };
  // Kept apart from _completeValue because Reset restores the target from it.
  int _amount;
  bool _completed = false;
  double _completeValue;
  double _progress = 0;
  std::vector<Watched> _watched;
  Subscription _initSubscription;
};

class ReachGeneratorItemLevelsConditionController : public GeneratorLinesConditionController {
 public:
  ReachGeneratorItemLevelsConditionController(ReachGeneratorItemLevelsCondition& condition, double completeValue);

 private:
  void Init() override;
  bool Counts(int level) const;
  ReachGeneratorItemLevelsCondition& _condition;
};

class ReachGeneratorItemPurchaseLevelConditionController : public GeneratorLinesConditionController {
 public:
  ReachGeneratorItemPurchaseLevelConditionController(ReachGeneratorItemPurchaseLevelCondition& condition,
                                                     double completeValue);

 private:
  void Init() override;
  ReachGeneratorItemPurchaseLevelCondition& _condition;
};

}  // namespace bw

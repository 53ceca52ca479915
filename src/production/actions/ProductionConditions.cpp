// Line conditions: counting lines already at the target on start, then each watched line once when it gets there.
#include "production/actions/ProductionConditions.h"

namespace bw {

// Tracks how many of a condition's lines have reached its target and raises OnComplete once the
// count meets the complete value. Start waits for the module and then runs the subclass's Init,
// which counts some lines at once and subscribes to those still below the target. A line's event
// then drops that line's watch, adds one to the shared progress and calls Check. The two
// subclasses differ in the level they read, the event they follow and the lines they accept.
GeneratorLinesConditionController::GeneratorLinesConditionController(MergeableGeneratorsModule* module, int amount,
                                                                     double completeValue)
    : _module(module), _amount(amount), _completeValue(completeValue) {}

// The subscribed callbacks capture this object, so they have to be removed before it goes away.
GeneratorLinesConditionController::~GeneratorLinesConditionController() { Dispose(); }

bool GeneratorLinesConditionController::Check() {
  if (_completed) return true;
  if (!(_completeValue <= _progress)) return false;
  // Set before the event is raised, so a handler that calls Check again gets true at once and
  // OnComplete isn't raised twice.
  _completed = true;
  IConditionController& self = *this;
  // When RaiseFrom returns false, the method leaves without reading a member again.
  if (!OnComplete.RaiseFrom(self, self)) return true;
  return _completed;  // a handler may have disposed it
}

bool GeneratorLinesConditionController::Start() {
  auto* module = _module.Get();
  if (module) module->WhenInitialized(*this, _initSubscription, [this] { Init(); });
  // Without a module Init never runs and progress stays 0, so this check succeeds only for a
  // complete value of 0 or less.
  return Check();
}

void GeneratorLinesConditionController::Watch(MergeableGeneratorController& line, Subscription subscription) {
  _watched.push_back({Handle<MergeableGeneratorController>(&line), std::move(subscription)});
}

void GeneratorLinesConditionController::Unwatch(MergeableGeneratorController& line) {
  for (auto it = _watched.begin(); it != _watched.end(); ++it)
    if (it->line.Get() == &line) {
      it->subscription.Remove();
      _watched.erase(it);
      // The erase has invalidated the iterator, so the loop must end here.
      return;
    }
}

void GeneratorLinesConditionController::Stop() {
  for (auto& w : _watched) w.subscription.Remove();
  _watched.clear();
}

// The target goes back to the authored amount: a controller created with 5 for a condition whose
// amount is 3 needs 3 lines after a reset. The watches are left as they are.
void GeneratorLinesConditionController::Reset() {
  _progress = 0;
  _completed = false;
  _completeValue = _amount;
}

// Also run by the destructor, so it must stay harmless when called twice. Removing the
// initialisation subscription keeps a late module from calling Init on this object.
void GeneratorLinesConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
  _initSubscription.Remove();
}

ReachGeneratorItemLevelsConditionController::ReachGeneratorItemLevelsConditionController(
    ReachGeneratorItemLevelsCondition& condition, double completeValue)
    : GeneratorLinesConditionController(condition._mergeableGeneratorsModule.Get(), condition._generatorsAmount,
                                        completeValue),
      _condition(condition) {}

// With a target of 5, level 5 counts in both modes, level 7 only while _onlyExactLevel is off, and
// level 4 never.
bool ReachGeneratorItemLevelsConditionController::Counts(int level) const {
  return level == _condition._targetLevel || (level > _condition._targetLevel && !_condition._onlyExactLevel);
}

void ReachGeneratorItemLevelsConditionController::Init() {
  for (auto& model : _condition._generatorModels) {
    MergeableGeneratorController* line = model ? model->Controller() : nullptr;
    if (!line) continue;
    if (line->MaxItemUnlocked() < _condition._targetLevel) {
      Watch(*line, line->OnUnlockNewItem.Subscribe(*this, [this](MergeableGeneratorController& l, int level) {
        // A level that doesn't count leaves the watch in place, so a later unlock can still count.
        if (!Counts(level)) return;
        Unwatch(l);
        Count();
        // Check comes last because it may raise OnComplete, whose handlers can dispose this
        // controller.
        Check();
      }));
    } else if (_condition._addProgressOnStartup && Counts(line->MaxItemUnlocked())) {
      Count();
    }
  }
  // Checked after the loop rather than at each count, so completion is raised only when all lines
  // have been sorted.
  Check();
}

ReachGeneratorItemPurchaseLevelConditionController::ReachGeneratorItemPurchaseLevelConditionController(
    ReachGeneratorItemPurchaseLevelCondition& condition, double completeValue)
    : GeneratorLinesConditionController(condition._mergeableGeneratorsModule.Get(), condition._generatorsAmount,
                                        completeValue),
      _condition(condition) {}

// Unlike the item level condition, lines already at the target always count, and a base level
// above it counts as well.
void ReachGeneratorItemPurchaseLevelConditionController::Init() {
  for (auto& model : _condition._generatorModels) {
    MergeableGeneratorController* line = model ? model->Controller() : nullptr;
    if (!line) continue;
    if (line->BaseItemLevel() < _condition._targetLevel) {
      Watch(*line, line->OnUpgradeItemsBaseLevel.Subscribe(*this, [this](MergeableGeneratorController& l, int level) {
        if (level < _condition._targetLevel) return;
        Unwatch(l);
        Count();
        Check();
      }));
    } else {
      Count();
    }
  }
  Check();
}

std::unique_ptr<IConditionController> ReachGeneratorItemLevelsCondition::GetController() {
  return std::make_unique<ReachGeneratorItemLevelsConditionController>(*this, _generatorsAmount);
}
// The second argument is unused: progress starts at 0 and is rebuilt from the lines in Init.
std::unique_ptr<IConditionController> ReachGeneratorItemLevelsCondition::GetController(double completeValue, double) {
  return std::make_unique<ReachGeneratorItemLevelsConditionController>(*this, completeValue);
}
std::unique_ptr<IConditionController> ReachGeneratorItemPurchaseLevelCondition::GetController() {
  return std::make_unique<ReachGeneratorItemPurchaseLevelConditionController>(*this, _generatorsAmount);
}
std::unique_ptr<IConditionController> ReachGeneratorItemPurchaseLevelCondition::GetController(double completeValue,
                                                                                              double) {
  return std::make_unique<ReachGeneratorItemPurchaseLevelConditionController>(*this, completeValue);
}

BW_REGISTER_TYPE(ICondition, ReachGeneratorItemLevelsCondition, "ReachGeneratorItemLevelsCondition");
BW_REGISTER_TYPE(ICondition, ReachGeneratorItemPurchaseLevelCondition, "ReachGeneratorItemPurchaseLevelCondition");

}  // namespace bw

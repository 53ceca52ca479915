// Line-bound actions: binding, the value of the arguments, and each kind's replacement of its previous effect.
#include "production/actions/GeneratorLineAction.h"

#include "primitives/holders/ConfigHolder.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Their config names are known to remote documents, yet a line action is neither written nor read as one.
void GeneratorLineAction::Describe(Fields& f) {
  // Checked before the first field, so a config pass throws with nothing read or written.
  if (BlockFields(f).Config()) throw NotImplemented("a line action exists only as authored in settings");
  f("_hasPredefinedGeneratorModel", _hasPredefinedGeneratorModel);
  // A kind without a temporary part does not expose the flag, which then stays at its default of
  // false.
  if (HasTemporaryFlag()) f("_isTemporary", _isTemporary);
  f("_generatorModel", _generatorModel);
  f("_multiplierEquation", _multiplierEquation);
}

MergeableGeneratorController* GeneratorLineActionController::Generator() const {
  // A predefined action with no model set gives null; it does not fall back to the bound line.
  if (_action.HasPredefinedGeneratorModel())
    return _action.GeneratorModel() ? _action.GeneratorModel()->Controller() : nullptr;
  return _mergeableGeneratorController.Get();
}

void GeneratorLineActionController::SetGenerator(MergeableGeneratorController* line) {
  if (_action.HasPredefinedGeneratorModel()) return;
  _mergeableGeneratorController.Reset(line);
}

double GeneratorLineActionController::GetImprovement(const std::vector<double>& args) const {
  return CalcOrZero(_action.MultiplierEquation(), args);
}

bool GeneratorLineActionController::Execute(const std::vector<double>& args) {
  MergeableGeneratorController* line = Generator();
  // Leaves _currentMultiplier alone on failure, so the next successful run still replaces what was
  // last applied.
  if (!line || !line->HasModel()) return false;
  // Narrowed to float once, so the value applied is exactly the value stored and later taken back.
  const float v = static_cast<float>(GetImprovement(args));
  Apply(*line, v);
  // Has to come after Apply, which still needs the old value; stored earlier, the differences
  // taken there would all be 0.
  _currentMultiplier = v;
  return true;
}

// Power is replaced in two calls: going from 2 to 3 takes off 2, then adds 3. Zeros are skipped,
// so a first run has nothing to remove.
void ImproveGeneratorItemsPowerActionController::Apply(MergeableGeneratorController& line, float v) {
  if (_currentMultiplier != 0) line.DecreasePowerMultiplier(_currentMultiplier, _action.IsTemporary());
  if (v != 0) line.ImprovePowerMultiplier(v, _action.IsTemporary());
}

void ImproveGeneratorItemsLoadTimeActionController::Apply(MergeableGeneratorController& line, float v) {
  // Passes only the change: from 0.5 to 0.75 it sends 0.25, back to 0.5 it sends -0.25, and
  // repeating a value sends 0.
  line.ImproveLoadSpeedMultiplier(v - _currentMultiplier, _action.IsTemporary());
}

void ImproveGeneratorItemsMovementTimeActionController::Apply(MergeableGeneratorController& line, float v) {
  line.ImproveMovementSpeedMultiplier(v - _currentMultiplier, _action.IsTemporary());
}

void ReduceGeneratorItemsCostActionController::Apply(MergeableGeneratorController& line, float v) {
  line.ImproveCostReductionMultiplier(v - _currentMultiplier);
}

// Each call makes a controller whose _currentMultiplier is 0, so it does not replace what an
// earlier controller applied. The controller refers to the action, which must outlive it.
#define BW_LINE_ACTION_BODY(Name)                                    \
  std::unique_ptr<IActionController> Name##Action::GetController() { \
    return std::make_unique<Name##ActionController>(*this);          \
  }
BW_LINE_ACTION_BODY(ImproveGeneratorItemsPower)
BW_LINE_ACTION_BODY(ImproveGeneratorItemsLoadTime)
BW_LINE_ACTION_BODY(ImproveGeneratorItemsMovementTime)
BW_LINE_ACTION_BODY(ReduceGeneratorItemsCost)
#undef BW_LINE_ACTION_BODY

#define BW_GENERATORS_NS BW_GAME_NS ".Generators"
BW_REGISTER_BLOCK(IAction, ImproveGeneratorItemsPowerAction, BW_GENERATORS_NS);
BW_REGISTER_BLOCK(IAction, ImproveGeneratorItemsLoadTimeAction, BW_GENERATORS_NS);
BW_REGISTER_BLOCK(IAction, ImproveGeneratorItemsMovementTimeAction, BW_GENERATORS_NS);
// This config carries no namespace in its remote name.
BW_REGISTER_BLOCK_AS(IAction, ReduceGeneratorItemsCostAction, "ReduceGeneratorItemsCostActionConfig");

}  // namespace bw

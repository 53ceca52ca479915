// The view model of a line action, by its kind.
#include "managers/ActionViewModelStylesheet.h"

#include "production/actions/GeneratorLineAction.h"

namespace bw {

// Picks a view model by testing the action's runtime type against one class after another; the
// first match wins.
BW_REGISTER_TYPE(Asset, ActionViewModelStylesheet, "ActionViewModelStylesheet");

// The result points at a member of this stylesheet, so it must not be used after the asset is
// gone.
const MergeableGeneratorActionViewModel* ActionViewModelStylesheet::GetViewModel(
    const IActionController& action) const {
  if (dynamic_cast<const ImproveGeneratorItemsPowerActionController*>(&action)) return &_power;
  if (dynamic_cast<const ImproveGeneratorItemsLoadTimeActionController*>(&action)) return &_loadTime;
  if (dynamic_cast<const ImproveGeneratorItemsMovementTimeActionController*>(&action)) return &_movementTime;
  if (dynamic_cast<const ReduceGeneratorItemsCostActionController*>(&action)) return &_costReduction;
  return nullptr;
}

}  // namespace bw

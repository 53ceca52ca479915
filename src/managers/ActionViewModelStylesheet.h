// How each kind of line action presents itself in the manager screens: one view model per kind.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "production/actions/MergeableGeneratorActionViewModel.h"

namespace bw {

class IActionController;

class ActionViewModelStylesheet : public Asset {
 public:
  void Describe(Fields& f) override {
    f("_power", _power);
    f("_loadTime", _loadTime);
    f("_movementTime", _movementTime);
    f("_costReduction", _costReduction);
  }
  // Null for an action that is none of the four line actions.
  const MergeableGeneratorActionViewModel* GetViewModel(const IActionController& action) const;

  MergeableGeneratorActionViewModel _power;
  MergeableGeneratorActionViewModel _loadTime;
  MergeableGeneratorActionViewModel _movementTime;
  MergeableGeneratorActionViewModel _costReduction;
};

}  // namespace bw

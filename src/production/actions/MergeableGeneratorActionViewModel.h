// How a line action presents itself: its term keys, its icon address and its effect ("x2", "25%") at a level;
// the action stylesheet names it for each of the four line actions.
#pragma once
#include <string>
#include <vector>

#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class IActionController;

class MergeableGeneratorActionViewModel : public IActionViewModel {
 public:
  void Describe(Fields& f) override;
  std::string GetTitleKey(IActionController& action, const std::vector<double>& args) override;
  std::string GetDescriptionKey(IActionController& action, const std::vector<double>& args) override;
  std::string GetIconKey(IActionController& action, const std::vector<double>& args) override;
  // Empty for an action that is not a line action.
  std::string GetEffectText(IActionController& action, const std::vector<double>& args) override;

  std::string _key;
  bool _invert = false;
  bool _percentage = false;
  bool _addOne = false;
};

}  // namespace bw

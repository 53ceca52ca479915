// How a line action presents itself: its term keys, its icon address and its effect ("x2", "25%") at a level.
// The action stylesheet maps line actions to it once view models by action type exist.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace bw {

class IActionController;

class MergeableGeneratorActionViewModel : public Describable {
 public:
  void Describe(Fields& f) override;
  std::string GetTitleKey(const IActionController& action, const std::vector<double>& args) const;
  std::string GetDescriptionKey(const IActionController& action, const std::vector<double>& args) const;
  std::string GetIconKey(const IActionController& action, const std::vector<double>& args) const;
  // Empty for an action that is not a line action.
  std::string GetEffectText(const IActionController& action, const std::vector<double>& args) const;

  std::string _key;
  bool _invert = false;
  bool _percentage = false;
  bool _addOne = false;
};

}  // namespace bw

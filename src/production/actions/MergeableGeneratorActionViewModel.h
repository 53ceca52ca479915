// How a line action presents itself: its term keys, its icon address and its effect ("x2", "25%") at a level.
// The action stylesheet maps each kind of line action to one.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class IActionController;

class MergeableGeneratorActionViewModel : public IActionViewModel {
 public:
  void Describe(Fields& f) override;
  std::string GetTitleKey(IActionController& action, const std::vector<double>& args) override {
    return GetTitleKey(static_cast<const IActionController&>(action), args);
  }
  std::string GetDescriptionKey(IActionController& action, const std::vector<double>& args) override {
    return GetDescriptionKey(static_cast<const IActionController&>(action), args);
  }
  std::string GetIconKey(IActionController& action, const std::vector<double>& args) override {
    return GetIconKey(static_cast<const IActionController&>(action), args);
  }
  std::string GetEffectText(IActionController& action, const std::vector<double>& args) override {
    return GetEffectText(static_cast<const IActionController&>(action), args);
  }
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

// A line action's improvement turned into its effect text: inverted, plus one, as a percentage, in that order.
#include "production/actions/MergeableGeneratorActionViewModel.h"

#include <cmath>

#include "framework/format/BigNumbersHelper.h"
#include "production/actions/GeneratorLineAction.h"
#include "production/actions/IMergeableGeneratorActionController.h"

namespace bw {

// Builds what a line action shows from two sources: the title, description and icon keys come from
// _key alone, while the effect text comes from the action's own GetImprovement for the given
// arguments. Describe exposes the key and three flags that the getters read on each call, so they
// must be filled before a text is asked for. Nothing is cached here.
BW_REGISTER_TYPE(IActionViewModel, MergeableGeneratorActionViewModel, "MergeableGeneratorActionViewModel");

// The names by which the action stylesheet keys the four line actions.
[[maybe_unused]] static const bool kLineActionNames =
    ViewModelTypeNames::Register<ImproveGeneratorItemsPowerActionController>(
        "ImproveGeneratorItemsPowerActionController") &&
    ViewModelTypeNames::Register<ImproveGeneratorItemsLoadTimeActionController>(
        "ImproveGeneratorItemsLoadTimeActionController") &&
    ViewModelTypeNames::Register<ImproveGeneratorItemsMovementTimeActionController>(
        "ImproveGeneratorItemsMovementTimeActionController") &&
    ViewModelTypeNames::Register<ReduceGeneratorItemsCostActionController>("ReduceGeneratorItemsCostActionController");

void MergeableGeneratorActionViewModel::Describe(Fields& f) {
  f("_key", _key);
  f("_invert", _invert);
  f("_percentage", _percentage);
  f("_addOne", _addOne);
}

std::string MergeableGeneratorActionViewModel::GetTitleKey(IActionController&, const std::vector<double>&) {
  return _key + "_Title";
}

std::string MergeableGeneratorActionViewModel::GetDescriptionKey(IActionController&, const std::vector<double>&) {
  return _key + "_Description";
}

std::string MergeableGeneratorActionViewModel::GetIconKey(IActionController&, const std::vector<double>&) {
  return _key + "_Icon";
}

// An improvement of 0.5 with only _invert set becomes 2 and takes the "x" prefix; 0.25 with only
// _percentage set becomes 25 and takes the "%" suffix.
std::string MergeableGeneratorActionViewModel::GetEffectText(IActionController& action,
                                                             const std::vector<double>& args) {
  const auto* line = dynamic_cast<const IMergeableGeneratorActionController*>(&action);
  if (!line) return {};
  double v = line->GetImprovement(args);
  // Zero has no inverse, so it stays 0 instead of becoming infinity.
  if (_invert) v = v != 0 ? 1 / v : 0;
  if (_addOne) v += 1;
  if (_percentage) v *= 100;
  // A decimal is asked for only when the fraction exceeds 0.1: 1.5 selects F1, while 2.05 selects
  // F0.
  const char* small = v - std::floor(v) > 0.1 ? "F1" : "F0";
  const std::string number = BigNumbersHelper::FormatWithSuffixDecimals(v, small, "F0");
  return _percentage ? number + "%" : "x" + number;
}

}  // namespace bw

// Follows the production controller's global multiplier from the module's initialisation on.
#include "production/world/IncomeMultiplierDisplay.h"

#include <fmt/format.h>

#include "engine/text/Text.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/NumberCulture.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Shows the multiplier text and the boost panel together or not at all. The first OnEnable hides
// both and waits for the module; Setup then subscribes to changes and calls Refresh, which reads
// the multiplier anew each time. SetParts, where used, has to come before that first OnEnable,
// which touches the text and panel straight away.
BW_COMPONENT(IncomeMultiplierDisplay, "IncomeMultiplierDisplay");

void IncomeMultiplierDisplay::Describe(Fields& f) {
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f.Required("_multiplierText", _multiplierText);
  f.Required("_boostEffectPanel", _boostEffectPanel);
}

void IncomeMultiplierDisplay::SetParts(MergeableGeneratorsModule* module, Text* text, Object* boostEffect) {
  _mergeableGeneratorsModule.Set(module);
  _multiplierText.Set(text);
  _boostEffectPanel.Set(boostEffect);
}

void IncomeMultiplierDisplay::OnEnable() {
  // Later enablings change nothing, so both parts keep what the last Refresh gave them.
  if (_started) return;
  _started = true;
  _multiplierText->SetEnabled(false);
  _boostEffectPanel->SetActive(false);
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Setup(); });
}

void IncomeMultiplierDisplay::Setup() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  if (_setUp || !module || !module->Controller()) return;
  _setUp = true;
  module->Controller()->OnGlobalMultiplierChange.Subscribe(*this, [this](double) { Refresh(); });
  // A change of number culture rewrites the text even while the multiplier stays the same.
  GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] { Refresh(); });
  Refresh();
}

void IncomeMultiplierDisplay::Refresh() {
  MergeableGeneratorsModule* module = _mergeableGeneratorsModule.Get();
  // Without a module or controller the multiplier counts as 1, which hides both parts.
  const double multiplier = module && module->Controller() ? module->Controller()->IncomeMultiplier() : 1;
  // A multiplier below 1 shows too: 0.5 turns both parts on, as 2 does.
  const bool shown = multiplier != 1;
  _multiplierText->SetEnabled(shown);
  // The shortest text that reads back as the value: x2, x1.5.
  _multiplierText->SetText(fmt::format("x{}", BigNumbersHelper::FormatGeneral(multiplier)));
  _boostEffectPanel->SetActive(shown);
}

}  // namespace bw

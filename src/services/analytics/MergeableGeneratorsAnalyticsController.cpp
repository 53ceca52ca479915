// New item levels.
#include "services/analytics/MergeableGeneratorsAnalyticsController.h"

#include "production/lines/MergeableGeneratorController.h"
#include "production/module/MergeableGeneratorsController.h"

namespace bw {

// Sends an event when a production line unlocks a new item level. Once the module is initialised,
// Start subscribes to each line and keeps the subscriptions in _lines, which OnDestroy removes and
// clears.
BW_COMPONENT(MergeableGeneratorsAnalyticsController, "MergeableGeneratorsAnalyticsController");

void MergeableGeneratorsAnalyticsController::Describe(Fields& f) {
  f.Required("_analyticsManager", _analyticsManager);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
}

void MergeableGeneratorsAnalyticsController::Start() {
  _mergeableGeneratorsModule->WhenInitialized(*this, _initialized, [this] {
    auto* production = _mergeableGeneratorsModule->Controller();
    if (!production) return;
    // The lines are read once, at initialisation, and empty entries are skipped. Each handler
    // receives the line that raised the event, so one method serves them all.
    for (MergeableGeneratorController* line : production->Generators())
      if (line)
        _lines.push_back(line->OnUnlockNewItem.Subscribe(
            *this, [this](MergeableGeneratorController& line, int level) { OnUnlockNewItem(line, level); }));
  });
}

void MergeableGeneratorsAnalyticsController::OnDestroy() {
  _initialized.Remove();
  for (auto& line : _lines) line.Remove();
  _lines.clear();
}

void MergeableGeneratorsAnalyticsController::OnUnlockNewItem(MergeableGeneratorController& line, int level) {
  auto parameters = _analyticsManager->GetParametersWrapper();
  // The model's key is preferred; a line that has no model yet is reported under its own key.
  parameters->Add(MERGEABLE_GENERATOR_ID, line.HasModel() ? line.Model().Key() : line.Key());
  parameters->Add(MERGEABLE_GENERATOR_ITEM_LEVEL, static_cast<int32_t>(level));
  _analyticsManager->SendEventWithCommonParams(UNLOCK_MERGEABLE_ITEM_LEVEL, *parameters);
}

}  // namespace bw

// MergeableGeneratorsAnalyticsController: each new highest item level of a production line.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

// Listens to production lines through subscriptions it owns: one for the generators module's
// initialization and a list that can hold as many as there are lines. OnUnlockNewItem receives
// both the line and the level, matching the two parameter keys declared beside the event name.
class MergeableGeneratorsAnalyticsController : public Component {
 public:
  static constexpr const char* UNLOCK_MERGEABLE_ITEM_LEVEL = "mergeable_item_level";
  static constexpr const char* MERGEABLE_GENERATOR_ID = "merge_id";
  static constexpr const char* MERGEABLE_GENERATOR_ITEM_LEVEL = "item_level";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUnlockNewItem(MergeableGeneratorController& line, int level);
  Ref<AnalyticsManager> _analyticsManager;
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  Subscription _initialized;
  std::vector<Subscription> _lines;
};

}  // namespace bw

// Shows on a building the carry progress of the first item of the line that the building feeds.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class MergeableGeneratorItemProgressDisplay;
class MergeableGeneratorModel;

class GeneratorBuildingItemProgressDisplay : public UiBehaviour {
 public:
  void Describe(Fields& f) override;

 protected:
  void Start() override;

 private:
  void WaitForUnlock();
  void Show();
  Ref<MergeableGeneratorItemProgressDisplay> _mergeableGeneratorItemProgressDisplay;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
  Subscription _setupSubscription, _unlockSubscription;
};

}  // namespace bw

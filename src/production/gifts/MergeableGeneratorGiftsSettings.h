// The merge-gift module's settings: the gifts that can appear with their weights, and the range of waits.
#pragma once
#include <vector>

#include "framework/modules/Module.h"
#include "production/gifts/MergeableGeneratorItemsGift.h"

namespace bw {

class MergeableGeneratorGiftsSettings : public ModuleSettings {
 public:
  void Describe(Fields& f) override {
    ModuleSettings::Describe(f);
    f("_mergeableGeneratorGiftChances", _mergeableGeneratorGiftChances);
    f("_minGiftGenerationTime", _minGiftGenerationTime);
    f("_maxGiftGenerationTime", _maxGiftGenerationTime);
  }
  std::vector<RandomMergeableGeneratorsGiftChances>& MergeableGeneratorGiftChances() {
    return _mergeableGeneratorGiftChances;
  }
  float MinGiftGenerationTime() const { return _minGiftGenerationTime; }
  float MaxGiftGenerationTime() const { return _maxGiftGenerationTime; }

  std::vector<RandomMergeableGeneratorsGiftChances> _mergeableGeneratorGiftChances;
  float _minGiftGenerationTime = 120;
  float _maxGiftGenerationTime = 300;
};

}  // namespace bw

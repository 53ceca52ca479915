// The merge-gift module: settings and the gifts controller; it keeps no save file, so every initialisation starts
// waiting afresh.
#pragma once
#include <memory>

#include "framework/modules/FeatureModule.h"
#include "production/gifts/MergeableGeneratorGiftsController.h"
#include "production/gifts/MergeableGeneratorGiftsSettings.h"

namespace bw {

class MergeableGeneratorGiftsModule
    : public FeatureModule<MergeableGeneratorGiftsModule, MergeableGeneratorGiftsSettings, NoSaveFile,
                           MergeableGeneratorGiftsController> {
 public:
  MergeableGeneratorGiftsController* GiftsController() const { return Part<MergeableGeneratorGiftsController>(); }
};

}  // namespace bw

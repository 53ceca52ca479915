// The registered names of the merge gifts' module, settings and gift.
#include "production/gifts/MergeableGeneratorGiftsModule.h"

namespace bw {

BW_REGISTER_TYPE(Asset, MergeableGeneratorGiftsModule, "MergeableGeneratorGiftsModule");
BW_REGISTER_TYPE(Asset, MergeableGeneratorGiftsSettings, "MergeableGeneratorGiftsSettings");
BW_REGISTER_TYPE(Asset, MergeableGeneratorItemsGift, "MergeableGeneratorItemsGift");

}  // namespace bw

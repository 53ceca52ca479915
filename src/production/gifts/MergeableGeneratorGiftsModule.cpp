// The merge-gift module's one-frame set-up and initialisation, and its stop.
#include "production/gifts/MergeableGeneratorGiftsModule.h"

namespace bw {

BW_REGISTER_TYPE(Asset, MergeableGeneratorGiftsModule, "MergeableGeneratorGiftsModule");
BW_REGISTER_TYPE(Asset, MergeableGeneratorGiftsSettings, "MergeableGeneratorGiftsSettings");
BW_REGISTER_TYPE(Asset, MergeableGeneratorItemsGift, "MergeableGeneratorItemsGift");

MergeableGeneratorGiftsModule::MergeableGeneratorGiftsModule() = default;

MergeableGeneratorGiftsModule::~MergeableGeneratorGiftsModule() {
  if (_giftsController) _giftsController->Dispose();
}

void MergeableGeneratorGiftsModule::RunSetup(Callback callback) {
  _giftsController = std::make_unique<MergeableGeneratorGiftsController>(*this);
  CallNextFrame(std::move(callback));
}

void MergeableGeneratorGiftsModule::RunInit(Callback callback) {
  if (_giftsController) _giftsController->Init();
  CallNextFrame(std::move(callback));
}

void MergeableGeneratorGiftsModule::Stop() {
  Module::Stop();
  if (_giftsController) _giftsController->Dispose();
  _giftsController.reset();
}

}  // namespace bw

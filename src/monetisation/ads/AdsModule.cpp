// The ads module: set up and initialised once per run.
#include "monetisation/ads/AdsModule.h"

#include "engine/routines/Routine.h"

namespace bw {

BW_REGISTER_TYPE(Asset, AdsSettings, "AdsSettings");
BW_REGISTER_TYPE(Asset, AdsModule, "AdsModule");

void AdsSettings::Describe(Fields& fields) {
  ModuleSettings::Describe(fields);
  fields.Required("_provider", _provider);
}

void AdsModule::SetupParts(AdsSettings&) {
  if (auto* provider = Controller()) provider->Setup(*this);
}

// The provider's close event is relayed for the whole run.
void AdsModule::InitParts() {
  if (auto* provider = Controller()) provider->Initialize();
  _rewardedClose.Remove();
  IAdsProvider* provider = Controller();
  if (Event<bool>* close = provider ? provider->OnRewardedAdClose() : nullptr)
    _rewardedClose = close->Subscribe(*this, [this](bool rewarded) { OnRewardedAdClose.Raise(rewarded); });
}

void AdsModule::DisposeParts() {
  _rewardedClose.Remove();
  if (auto* provider = Controller()) provider->Dispose();
}

}  // namespace bw

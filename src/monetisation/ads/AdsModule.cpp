// The ads module: set up and initialised once per run.
#include "monetisation/ads/AdsModule.h"

#include "engine/routines/Routine.h"

namespace bw {

BW_REGISTER_TYPE(Asset, AdsSettings, "AdsSettings");
BW_REGISTER_TYPE(Asset, AdsModule, "AdsModule");

void AdsSettings::Describe(Fields& fields) {
  ModuleSettings::Describe(fields);
  fields("_provider", _provider);
}

void AdsModule::RunSetup(Callback callback) {
  if (auto* provider = Controller()) provider->Setup(*this);
  callback();
}

void AdsModule::RunInit(Callback callback) {
  StartRoutine([](AdsModule* self, Callback done) -> Routine {
    if (auto* provider = self->Controller()) provider->Initialize();
    self->RelayRewardedCloses();
    co_await NextFrame();
    done();
  }(this, std::move(callback)));
}

void AdsModule::RelayRewardedCloses() {
  _rewardedClose.Remove();
  IAdsProvider* provider = Controller();
  if (Event<bool>* close = provider ? provider->OnRewardedAdClose() : nullptr)
    _rewardedClose = close->Subscribe(*this, [this](bool rewarded) { OnRewardedAdClose.Raise(rewarded); });
}

void AdsModule::Stop() {
  SettingsModule::Stop();
  _rewardedClose.Remove();
  if (auto* provider = Controller()) provider->Dispose();
}

}  // namespace bw

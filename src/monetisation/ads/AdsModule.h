// The ads facility: the provider contract every ad feature talks to, the settings that pick one provider,
// and the module that sets it up once per run and keeps it across scene changes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/FeatureModule.h"

namespace bw {

class AdsModule;

enum class EAdLoadMode { OnRequest = 0, PreoadFirst = 1, PreloadAll = 2 };
BW_ENUM_NAMES(EAdLoadMode, "OnRequest", "PreoadFirst", "PreloadAll")

// The events of one ad kind.
struct AdKindEvents {
  Event<> OnAdRequest;
  Event<std::string> OnAdRequestFail;
  Event<> OnAdIsReadyChange;
  Event<> OnAdStart;
  Event<bool> OnAdClose;  // interstitials always report true
  void Clear() {
    OnAdRequest.Clear();
    OnAdRequestFail.Clear();
    OnAdIsReadyChange.Clear();
    OnAdStart.Clear();
    OnAdClose.Clear();
  }
};

// A provider's events are reached through its kind's controller: null while that kind is off or not yet
// initialised, so a listener that comes too early is not registered.
class IAdsProvider : public Asset {
 public:
  virtual AdKindEvents* InterstitialEvents() = 0;
  virtual AdKindEvents* RewardedEvents() = 0;
  virtual bool InterstitialAdsActive() const = 0;
  virtual bool RewardedAdsActive() const = 0;
  virtual bool IsRewardedAdReady() const = 0;
  virtual bool IsInterstitialAdReady() const = 0;
  virtual std::string CurrentInterstitialAdKey() const = 0;
  virtual std::string CurrentRewardedAdKey() const = 0;
  virtual EAdLoadMode InterstitialLoadMode() const = 0;
  virtual EAdLoadMode RewardedLoadMode() const = 0;
  virtual void Setup(AdsModule& context) = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void ShowInterstitialAd(const std::string& adKey) = 0;
  virtual void ShowRewardedAd(const std::string& adKey) = 0;
  virtual void CancelInterstitialAd() = 0;
  virtual void CancelRewardedAd() = 0;
  // The back key while an ad shows. A phone's ad player takes the key itself, so by default nothing happens.
  virtual void BackDuringAd() {}

  // The contract's events by name; null while the kind has no controller.
  Event<>* OnInterstitialAdRequest() { return Pick(InterstitialEvents(), &AdKindEvents::OnAdRequest); }
  Event<std::string>* OnInterstitialAdRequestFail() {
    return Pick(InterstitialEvents(), &AdKindEvents::OnAdRequestFail);
  }
  Event<>* OnInterstitialAdIsReadyChange() { return Pick(InterstitialEvents(), &AdKindEvents::OnAdIsReadyChange); }
  Event<>* OnInterstitialAdStart() { return Pick(InterstitialEvents(), &AdKindEvents::OnAdStart); }
  Event<bool>* OnInterstitialAdClose() { return Pick(InterstitialEvents(), &AdKindEvents::OnAdClose); }
  Event<>* OnRewardedAdRequest() { return Pick(RewardedEvents(), &AdKindEvents::OnAdRequest); }
  Event<std::string>* OnRewardedAdRequestFail() { return Pick(RewardedEvents(), &AdKindEvents::OnAdRequestFail); }
  Event<>* OnRewardedAdIsReadyChange() { return Pick(RewardedEvents(), &AdKindEvents::OnAdIsReadyChange); }
  Event<>* OnRewardedAdStart() { return Pick(RewardedEvents(), &AdKindEvents::OnAdStart); }
  Event<bool>* OnRewardedAdClose() { return Pick(RewardedEvents(), &AdKindEvents::OnAdClose); }

 private:
  template <class E>
  static E* Pick(AdKindEvents* events, E AdKindEvents::*member) {
    return events ? &(events->*member) : nullptr;
  }
};

class AdsSettings : public ModuleSettings {
 public:
  void Describe(Fields& fields) override;
  IAdsProvider* Provider() const { return _provider.Get(); }
  void SetProvider(IAdsProvider* provider) { _provider.Set(provider); }

 private:
  AssetRef<IAdsProvider> _provider;
};

// Also the game state's source of rewarded closes: the provider's close event, relayed for the whole run.
class AdsModule : public FeatureModule<AdsModule, AdsSettings>, public IRewardedAdSource {
 public:
  // The provider, read anew at every call.
  IAdsProvider* Controller() const { return Settings() ? Settings()->Provider() : nullptr; }
  EModuleUnloadMode UnloadModeWhenModuleExists() const override { return EModuleUnloadMode::None; }
  EModuleUnloadMode UnloadModeWhenModuleNotExists() const override { return EModuleUnloadMode::None; }
  ICondition* InitCondition() const override { return nullptr; }

 protected:
  bool SetupTakesAFrame() const override { return false; }
  void SetupParts(AdsSettings& settings) override;
  void InitParts() override;
  void DisposeParts() override;

 private:
  Subscription _rewardedClose;
};

}  // namespace bw

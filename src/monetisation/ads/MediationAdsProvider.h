// MediationAdsProvider: the production provider over the ads-mediation service: starts it once per run, hands
// on application pause, and turns its callbacks into the provider's events.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "monetisation/ads/AdsModule.h"
#include "platform/AdService.h"

namespace bw {

// Where the game finds its ad service; the stand-in is advanced on real time every frame.
class AdServiceHost : public EngineService {
 public:
  // Takes ownership of the service, which must not be null because Service() dereferences it
  // unchecked. The engine is only pointed at.
  AdServiceHost(Engine& engine, std::unique_ptr<AdService> service) : _service(std::move(service)), _engine(&engine) {}
  AdService& Service() const { return *_service; }
  void Frame(FramePhase phase) override;

 private:
  std::unique_ptr<AdService> _service;
  // Negative until the first frame has been timed, which tells Frame that no interval exists yet.
  double _last = -1;
  Engine* _engine;
};

// A network adapter of the mediation service, prepared before the service starts; the builds for phones bring
// their adapters, the desktop has none.
class IMediationNetwork : public Describable {
 public:
  void Describe(Fields&) override {}
  // Called before SetHasUserConsent, and both before the service starts.
  virtual void Initialize() = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
};

// Owns the network adapters and one Kind per active ad kind, but only borrows the service and the
// engine, which must outlive its use of them.
class MediationAdsProvider : public IAdsProvider {
 public:
  static Event<MediationAdsProvider&>& OnBeforeInitialize(Engine& engine);

  void Describe(Fields& fields) override;
  AdKindEvents* InterstitialEvents() override { return _interstitial ? &_interstitial->events : nullptr; }
  AdKindEvents* RewardedEvents() override { return _rewarded ? &_rewarded->events : nullptr; }
  bool InterstitialAdsActive() const override { return _interstitialAdsActive; }
  bool RewardedAdsActive() const override { return _rewardedAdsActive; }
  bool IsRewardedAdReady() const override;
  bool IsInterstitialAdReady() const override;
  std::string CurrentInterstitialAdKey() const override { return _interstitial ? _interstitial->currentAdKey : ""; }
  std::string CurrentRewardedAdKey() const override { return _rewarded ? _rewarded->currentAdKey : ""; }
  EAdLoadMode InterstitialLoadMode() const override { return _interstitialLoadMode; }
  // Fixed, because this provider issues no load for rewarded ads and relies on the availability
  // the service reports.
  EAdLoadMode RewardedLoadMode() const override { return EAdLoadMode::OnRequest; }
  void Setup(AdsModule& context) override;
  void Initialize() override;
  void Dispose() override;
  void ShowInterstitialAd(const std::string& adKey) override;
  void ShowRewardedAd(const std::string& adKey) override;
  void CancelInterstitialAd() override {
    // Withdraws the waiting show only. A running load continues, and its ad remains available for
    // a later request.
    if (_interstitial) _interstitial->showAdOnReady = false;
  }
  void CancelRewardedAd() override {
    if (_rewarded) _rewarded->showAdOnReady = false;
  }
  bool HasUserConsent() const { return _hasUserConsent; }
  // Takes ownership. Adapters have to be added before Initialize, which walks the list just once;
  // null entries are skipped there.
  void AddNetwork(std::unique_ptr<IMediationNetwork> network) { _networks.push_back(std::move(network)); }
  float AdLoadRetryTime() const { return _adLoadRetryTime; }
  const std::string& PreloadInterstitialAdKey() const { return _preloadInterstitialAdKey; }
  // Call before Initialize. Setup then leaves both pointers as they are, and the caller keeps
  // ownership of the service.
  void SetService(Engine& engine, AdService* service) {
    _engine = &engine;
    _service = service;
  }

 private:
  // The state of one ad kind. It derives from Owner so that it can be passed to AdClock as the
  // owner of delayed steps.
  struct Kind : Owner {
    AdKindEvents events;
    bool showAdOnReady = false;
    // Set by the earned report, and reset both at the next request and after the close has been
    // announced.
    bool rewarded = false;
    bool adIsLoading = false;
    std::string currentAdKey;
  };
  void ConnectCallbacks();
  void RewardedAdFail(const std::string& message);
  void LoadInterstitial();
  void InterstitialFail(const std::string& message);

  std::vector<std::unique_ptr<IMediationNetwork>> _networks;
  bool _interstitialAdsActive = true, _rewardedAdsActive = true;
  std::string _androidAppKey, _iosAppKey;
  EAdLoadMode _interstitialLoadMode = EAdLoadMode::OnRequest;
  std::string _preloadInterstitialAdKey = "preloadInterstitialAd";
  float _adLoadRetryTime = 5;
  bool _initialized = false;
  bool _hasUserConsent = false;
  // Null before Initialize, after Dispose and for a kind that is switched off, hence the tests in
  // every accessor.
  std::unique_ptr<Kind> _interstitial, _rewarded;
  AdService* _service = nullptr;
  Engine* _engine = nullptr;
  // Its callback captures this provider, so Dispose removes it before anything else.
  Subscription _pauseSubscription;
};

}  // namespace bw

// The mediation provider's controllers over the ad service.
#include "monetisation/ads/MediationAdsProvider.h"

#include "framework/context/FrameworkContext.h"
#include "framework/pause/PauseManager.h"
#include "monetisation/ads/AdClock.h"
#include "platform/Reachability.h"
#include "platform/desktop/StandInAdService.h"

namespace bw {

// Joins the game's ad events to a service that answers through callbacks. Setup finds the service,
// then Initialize starts it, creates a Kind record for each active ad kind and installs the
// callbacks. A show request goes straight to the service if an ad is ready; otherwise it sets
// showAdOnReady, and the callback that reports an ad performs the show later. Delayed steps run on
// AdClock with the Kind passed as their owner. Without a service, show requests do nothing.
BW_REGISTER_TYPE(Asset, MediationAdsProvider, "MediationAdsProvider");

void AdServiceHost::Frame(FramePhase phase) {
  // Acts in one phase only, so the service is advanced once per frame and not once per phase.
  if (phase != FramePhase::Begin || !_engine) return;
  const double now = _engine->GetTime().realtimeSinceStartup;
  if (_last >= 0)
    if (auto* standIn = dynamic_cast<StandInAdService*>(_service.get())) standIn->Advance(now - _last);
  _last = now;
}

namespace {
// An empty tag whose type alone identifies the event; the unnamed namespace keeps other source
// files from naming it.
struct BeforeInitializeEvent {};
}  // namespace
Event<MediationAdsProvider&>& MediationAdsProvider::OnBeforeInitialize(Engine& engine) {
  return engine.ClassEvent<BeforeInitializeEvent, MediationAdsProvider&>();
}

void MediationAdsProvider::Describe(Fields& fields) {
  fields("_networks", _networks);
  fields("_interstitialAdsActive", _interstitialAdsActive);
  fields("_rewardedAdsActive", _rewardedAdsActive);
  fields("_androidAppKey", _androidAppKey);
  fields("_iosAppKey", _iosAppKey);
  fields("_interstitialLoadMode", _interstitialLoadMode);
  fields("_preloadInterstitialAdKey", _preloadInterstitialAdKey);
  fields("_adLoadRetryTime", _adLoadRetryTime);
  fields("_hasUserConsent", _hasUserConsent);
}

void MediationAdsProvider::Setup(AdsModule& context) {
  // A service given earlier through SetService wins, and its engine is kept with it.
  if (_service || !context.GetEngine()) return;
  _engine = context.GetEngine();
  // The host keeps ownership. If there is no host, _service stays null and Initialize skips the
  // whole start.
  if (auto* host = _engine->TryService<AdServiceHost>()) _service = &host->Service();
}

bool MediationAdsProvider::IsRewardedAdReady() const {
  // _rewarded is null while the kind is inactive, so the answer is false even if the service has a
  // video.
  return _rewarded && _service && _service->IsRewardedVideoAvailable();
}
bool MediationAdsProvider::IsInterstitialAdReady() const {
  return _interstitial && _service && _service->IsInterstitialReady();
}

void MediationAdsProvider::Initialize() {
  if (!_initialized && _service) {
    // The adapters learn the consent before the service can ask them for an ad.
    for (auto& network : _networks)
      if (network) {
        network->Initialize();
        network->SetHasUserConsent(_hasUserConsent);
      }
    // Raised when the adapters are prepared but the service has not started: the last point at
    // which a listener can act before Start.
    if (_engine) OnBeforeInitialize(*_engine).Raise(*this);
    _service->Start(_androidAppKey);
    // The kinds must exist before ConnectCallbacks, which fills callback slots only for those it
    // finds.
    if (_interstitialAdsActive) _interstitial = std::make_unique<Kind>();
    if (_rewardedAdsActive) _rewarded = std::make_unique<Kind>();
    ConnectCallbacks();
    _initialized = true;
    // Both preloading modes fetch the first ad here; only PreloadAll also loads again after a
    // close or a failure.
    if (_interstitial && _interstitialLoadMode != EAdLoadMode::OnRequest) {
      _interstitial->currentAdKey = _preloadInterstitialAdKey;
      LoadInterstitial();
    }
  }
  if (_engine)
    if (auto* pause = PauseManager::Instance(*_engine))
      _pauseSubscription = pause->OnPauseChange.Subscribe(*this, [this](bool paused) {
        if (_service) _service->OnApplicationPause(paused);
      });
}

void MediationAdsProvider::Dispose() {
  // The pause subscription and the service callbacks go first because both capture this provider;
  // only then are the kinds destroyed.
  _pauseSubscription.Remove();
  if (_service) _service->SetCallbacks({});
  if (_interstitial) _interstitial->events.Clear();
  if (_rewarded) _rewarded->events.Clear();
  _interstitial.reset();
  _rewarded.reset();
}

void MediationAdsProvider::ConnectCallbacks() {
  AdService::Callbacks callbacks;
  if (_rewarded) {
    callbacks.rewardedAvailabilityChanged = [this](bool available) {
      if (!_rewarded) return;
      // Raised for a gain and a loss alike, so listeners have to ask IsRewardedAdReady() for the
      // present state.
      _rewarded->events.OnAdIsReadyChange.Raise();
      if (!_rewarded->showAdOnReady) return;
      // Cleared before the show, so another availability report arriving meanwhile cannot start a
      // second one.
      _rewarded->showAdOnReady = false;
      // Withdrawn availability drops the pending show; the caller's time-out ends the request.
      if (available && _service) _service->ShowRewardedVideo(_rewarded->currentAdKey);
    };
    callbacks.rewardedShowFailed = [this](const std::string& error) {
      // The lambda holds its own copy of the error text, because the reference may be gone when
      // the 0.1 s have passed.
      if (_rewarded && _engine)
        _engine->Service<AdClock>().Delay(*_rewarded, 0.1, [this, error] { RewardedAdFail(error); });
    };
    callbacks.rewardedOpened = [this] {
      if (!_rewarded) return;
      _rewarded->showAdOnReady = false;
      _rewarded->events.OnAdStart.Raise();
    };
    callbacks.rewardedEarned = [this](const std::string&) {
      // Only notes the reward; listeners learn of it from the value passed to OnAdClose.
      if (_rewarded) _rewarded->rewarded = true;
    };
    callbacks.rewardedClosed = [this] {
      if (!_rewarded || !_engine) return;
      // An earned report within 0.2 s of the close still counts for this ad.
      _engine->Service<AdClock>().Delay(*_rewarded, 0.2, [this] {
        // The flag is read when the delay ends: with a close at 10.0 s and an earned report at
        // 10.1 s, OnAdClose passes true at about 10.2 s. The key is cleared afterwards so that
        // listeners can still read it.
        _rewarded->events.OnAdClose.Raise(_rewarded->rewarded);
        _rewarded->currentAdKey.clear();
        _rewarded->rewarded = false;
      });
    };
  }
  if (_interstitial) {
    callbacks.interstitialReady = [this] {
      if (!_interstitial) return;
      // Cleared on both outcomes, since LoadInterstitial refuses to start while this flag is set.
      _interstitial->adIsLoading = false;
      if (!_service->IsInterstitialReady()) {
        InterstitialFail("Ad not loaded, but OnAdLoaded was called");
        return;
      }
      _interstitial->events.OnAdIsReadyChange.Raise();
      if (_interstitial->showAdOnReady) {
        _interstitial->showAdOnReady = false;
        _service->ShowInterstitial(_interstitial->currentAdKey);
      }
    };
    callbacks.interstitialLoadFailed = [this](const std::string& error) {
      if (!_interstitial) return;
      _interstitial->adIsLoading = false;
      InterstitialFail(error);
    };
    callbacks.interstitialOpened = [this] {
      if (!_interstitial) return;
      _interstitial->events.OnAdIsReadyChange.Raise();
      _interstitial->events.OnAdStart.Raise();
    };
    callbacks.interstitialClosed = [this] {
      if (!_interstitial) return;
      // An interstitial has no reward to miss, so its close reports true every time.
      _interstitial->events.OnAdClose.Raise(true);
      if (_interstitialLoadMode == EAdLoadMode::PreloadAll) {
        LoadInterstitial();
      } else {
        _interstitial->currentAdKey.clear();
      }
    };
  }
  _service->SetCallbacks(std::move(callbacks));
}

void MediationAdsProvider::ShowRewardedAd(const std::string& adKey) {
  if (!_rewarded || !_service) return;
  _rewarded->currentAdKey = adKey;
  // A reward reported late for an earlier ad must not carry over to this one.
  _rewarded->rewarded = false;
  _rewarded->events.OnAdRequest.Raise();
  if (_service->IsRewardedVideoAvailable()) {
    _service->ShowRewardedVideo(adKey);
  } else {
    // Nothing is loaded here: the show waits for the service to report availability by itself.
    _rewarded->showAdOnReady = true;
  }
}

void MediationAdsProvider::RewardedAdFail(const std::string& message) {
  if (!_rewarded) return;
  _rewarded->showAdOnReady = false;
  _rewarded->events.OnAdRequestFail.Raise(message);
  _rewarded->currentAdKey.clear();
}

void MediationAdsProvider::ShowInterstitialAd(const std::string& adKey) {
  if (!_interstitial || !_service) return;
  _interstitial->currentAdKey = adKey;
  _interstitial->events.OnAdRequest.Raise();
  if (_service->IsInterstitialReady()) {
    _service->ShowInterstitial(adKey);
  } else {
    // Must be set before the load. When offline, LoadInterstitial fails at once and
    // InterstitialFail clears the flag; in the reverse order a pending show would outlive its
    // failed request.
    _interstitial->showAdOnReady = true;
    LoadInterstitial();
  }
}

void MediationAdsProvider::LoadInterstitial() {
  // A request made during a load starts no second one; its showAdOnReady flag is served when the
  // running load ends.
  if (!_interstitial || _interstitial->adIsLoading || !_service) return;
  auto* context = _engine ? _engine->TryService<FrameworkContext>() : nullptr;
  // Without a FrameworkContext the connection counts as present and the load is attempted.
  if (context && !context->InternetReachable()) {
    InterstitialFail("Internal timeout: Internet connection not found");
    if (_interstitialLoadMode == EAdLoadMode::PreloadAll && _engine)
      _engine->Service<AdClock>().Delay(*_interstitial, _adLoadRetryTime, [this] { LoadInterstitial(); });
    return;
  }
  _interstitial->adIsLoading = true;
  // A failure clears the key, so a retry after it runs under the preload key, while a load for a
  // show request keeps the requested one.
  if (_interstitial->currentAdKey.empty()) _interstitial->currentAdKey = _preloadInterstitialAdKey;
  _service->LoadInterstitial();
}

void MediationAdsProvider::InterstitialFail(const std::string& message) {
  // Callers must have checked _interstitial, as it is used here without a test.
  _interstitial->showAdOnReady = false;
  _interstitial->events.OnAdRequestFail.Raise(message);
  _interstitial->currentAdKey.clear();
  // The offline case is left out because LoadInterstitial schedules that retry itself; a second
  // one here would double the attempts. The text must therefore stay identical in both places.
  if (_interstitialLoadMode == EAdLoadMode::PreloadAll && _engine &&
      message != "Internal timeout: Internet connection not found")
    _engine->Service<AdClock>().Delay(*_interstitial, _adLoadRetryTime, [this] { LoadInterstitial(); });
}

}  // namespace bw

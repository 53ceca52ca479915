// The test provider's simulated loads, shows and overlay cards.
#include "monetisation/ads/DummyAdsProvider.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/ads/AdClock.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Stands in for an ad network with timers, random failures and cards drawn by the game itself.
// Initialize makes one AdsController per active ad kind; it loads through AdClock, and LoadResult
// either marks an ad ready or reports a failure. ShowAd shows a ready ad or leaves a note for
// LoadResult to show it. The card's panel reports the reward and the closing through callbacks,
// and CloseAd passes them on as OnAdClose.
BW_REGISTER_TYPE(Asset, DummyAdsProvider, "DummyAdsProvider");
BW_COMPONENT(RewardedAdPanel, "RewardedAdPanel");
BW_COMPONENT(InterstitialAdPanel, "InterstitialAdPanel");

void RewardedAdPanel::Describe(Fields& fields) {
  fields.Required("_timer", _timer);
  fields.Action("Close", [this] { Close(); });
}

void RewardedAdPanel::Init(std::function<void()> rewarded, std::function<void()> closed, float adDuration) {
  _rewarded = std::move(rewarded);
  _closed = std::move(closed);
  _adTimeLeft = adDuration;
  _timer->SetText(BigNumbersHelper::FormatFixed(_adTimeLeft, "F1") + " s.");
}

void RewardedAdPanel::Update() {
  // Once the time has run out this returns at the top, so the reward is reported once. With 0.3 s
  // left, a frame of 0.5 s brings it to -0.2, reports, and later frames stop here.
  if (_adTimeLeft <= 0) return;
  _adTimeLeft -= GetEngine().GetTime().deltaTime;
  if (_adTimeLeft <= 0) {
    _timer->SetText(GetEngine().Service<Localization>().Translate("TestAd_Completed"));
    if (_rewarded) _rewarded();
  } else if (_timer) {
    _timer->SetText(BigNumbersHelper::FormatFixed(_adTimeLeft, "F1") + " s.");
  }
}

void RewardedAdPanel::Close() {
  // The callback is moved out before the call, so a second Close, even from inside it, does not
  // report the closing again.
  auto closed = std::move(_closed);
  _closed = nullptr;
  if (closed) closed();
  GetEngine().Destroy(GetObject());
}

void InterstitialAdPanel::Close() {
  auto closed = std::move(_closed);
  _closed = nullptr;
  if (closed) closed();
  GetEngine().Destroy(GetObject());
}

void DummyAdsProvider::Describe(Fields& fields) {
  fields("_interstitialAdsActive", _interstitialAdsActive);
  fields("_rewardedAdsActive", _rewardedAdsActive);
  fields("_interstitialLoadMode", _interstitialLoadMode);
  fields("_rewardedLoadMode", _rewardedLoadMode);
  fields("_preloadInterstitialAdKey", _preloadInterstitialAdKey);
  fields("_preloadRewardedAdKey", _preloadRewardedAdKey);
  fields("_adLoadRetryTime", _adLoadRetryTime);
  fields("_rewardedAdMinDuration", _rewardedAdMinDuration);
  fields("_rewardedAdMaxDuration", _rewardedAdMaxDuration);
  fields("_minAdLoadDelay", _minAdLoadDelay);
  fields("_maxAdLoadDelay", _maxAdLoadDelay);
  fields("_adLoadFailChance", _adLoadFailChance);
  fields("_interstitialAdCanvasTemplate", _interstitialAdCanvasTemplate);
  fields("_rewardedAdCanvasTemplate", _rewardedAdCanvasTemplate);
}

void DummyAdsProvider::Setup(AdsModule& context) {
  // The engine from the first Setup is kept; Initialize does nothing until there is one.
  if (!_engine) _engine = context.GetEngine();
}

void DummyAdsProvider::Initialize() {
  if (!_engine) return;
  // An ad kind that is switched off gets no controller. A new controller may begin loading in its
  // constructor, so the load settings have to be in place by now.
  if (_interstitialAdsActive) _interstitial = std::make_unique<AdsController>(*this, *_engine, false);
  if (_rewardedAdsActive) _rewarded = std::make_unique<AdsController>(*this, *_engine, true);
}

void DummyAdsProvider::Dispose() {
  if (_interstitial) _interstitial->Dispose();
  if (_rewarded) _rewarded->Dispose();
}

DummyAdsProvider::AdsController::AdsController(DummyAdsProvider& provider, Engine& engine, bool rewarded)
    : _provider(provider), _engine(engine), _isRewarded(rewarded) {
  if (Mode() != EAdLoadMode::OnRequest) {
    _currentAdKey = PreloadKey();
    LoadAd();
  }
}

EAdLoadMode DummyAdsProvider::AdsController::Mode() const {
  return _isRewarded ? _provider.RewardedLoadMode() : _provider.InterstitialLoadMode();
}

const std::string& DummyAdsProvider::AdsController::PreloadKey() const {
  return _isRewarded ? _provider.PreloadRewardedAdKey() : _provider.PreloadInterstitialAdKey();
}

void DummyAdsProvider::AdsController::SetAdReady(bool ready) {
  // Listeners hear changes only; setting the same state again raises nothing.
  if (ready == _isAdReady) return;
  if (_isRewarded) Log::Event("RewardedAdsController", std::string("Ad ready change: ") + (ready ? "True" : "False"));
  _isAdReady = ready;
  events.OnAdIsReadyChange.Raise();
}

void DummyAdsProvider::AdsController::LoadAd() {
  // One load at a time. A ShowAd that comes during a load relies on that load's result to show the
  // ad.
  if (_adIsLoading) return;
  _adIsLoading = true;
  if (_currentAdKey.empty()) _currentAdKey = PreloadKey();
  // The result is drawn between the two delays and delivered at the beginning of a frame, so even
  // a delay of 0 does not call LoadResult from inside LoadAd.
  const float delay = RandomHelper::Source(_engine).Range(_provider.MinAdLoadDelay(), _provider.MaxAdLoadDelay());
  // Real time, and exempt from the game's pause during a request.
  _engine.Service<AdClock>().Delay(*this, delay, [this] { LoadResult(); });
}

void DummyAdsProvider::AdsController::LoadResult() {
  _adIsLoading = false;
  const float roll = RandomHelper::Source(_engine).Range(0.f, 1.f);
  bool success;
  if (_isRewarded) {
    Log::Event("RewardedAdsController", "Ad loaded");
    // With a fail chance of 0.25, a roll of 0.25 fails and a roll of 0.3 loads.
    success = roll > _provider.AdLoadFailChance();
  } else {
    // The same comparison, except that a chance of 0 or less succeeds whatever the roll.
    success = !(_provider.AdLoadFailChance() > 0 && !(roll > _provider.AdLoadFailChance()));
  }
  if (success) {
    SetAdReady(true);
    if (_showAdOnReady) {
      _showAdOnReady = false;
      Show();
    }
    return;
  }
  if (_isRewarded) _showAdOnReady = false;  // an interstitial's pending show stays pending
  events.OnAdRequestFail.Raise(_isRewarded ? "Test rewarded ad failed!" : "Test interstitial ad failed!");
  if (Mode() == EAdLoadMode::PreloadAll) {
    _currentAdKey = PreloadKey();
    // The retry is a whole new load with its own random delay: with a retry time of 5 and a drawn
    // delay of 2, the next result comes about 7 seconds after this one.
    _engine.Service<AdClock>().Delay(*this, _provider.AdLoadRetryTime(), [this] { LoadAd(); });
  } else {
    _currentAdKey.clear();
  }
}

void DummyAdsProvider::AdsController::ShowAd(const std::string& adKey) {
  _currentAdKey = adKey;
  // Cleared per request, so a reward earned in an earlier ad is not reported for this one.
  if (_isRewarded) _rewarded = false;
  events.OnAdRequest.Raise();
  if (!_isAdReady) {
    // Set before LoadAd, which may return at once because a load is already running; LoadResult
    // reads the flag when that load ends.
    _showAdOnReady = true;
    LoadAd();
    return;
  }
  Show();
}

void DummyAdsProvider::AdsController::Show() {
  const std::string& address =
      _isRewarded ? _provider.RewardedAdCanvasTemplate() : _provider.InterstitialAdCanvasTemplate();
  // A root of the scene: its canvas scaler hangs it before the camera, and its sort group puts it over everything.
  Object* card = address.empty() ? nullptr : _engine.Service<Assets>().InstantiateNow(address, nullptr);
  _card.Reset(card);
  if (card) {
    if (_isRewarded) {
      if (auto* panel = card->GetComponent<RewardedAdPanel>()) {
        const float duration =
            RandomHelper::Source(_engine).Range(_provider.RewardedAdMinDuration(), _provider.RewardedAdMaxDuration());
        // The panel belongs to the scene and can outlive this controller, so both callbacks test
        // the watch before they touch it.
        panel->Init(
            [this, watch = Watch()] {
              if (watch.Alive()) _rewarded = true;
            },
            [this, watch = Watch()] {
              if (watch.Alive()) CloseAd();
            },
            duration);
      }
    } else if (auto* panel = card->GetComponent<InterstitialAdPanel>()) {
      panel->Initialize([this, watch = Watch()] {
        if (watch.Alive()) CloseAd();
      });
    }
  }
  // The shown ad is used up. It is marked so before OnAdStart, so listeners to the start already
  // see that no ad is ready, and a request made from now on has to load.
  SetAdReady(false);
  events.OnAdStart.Raise();
  // With PreloadAll the next interstitial loads while this one is on screen; a rewarded ad's
  // successor waits for CloseAd.
  if (!_isRewarded && Mode() == EAdLoadMode::PreloadAll) LoadAd();
}

void DummyAdsProvider::AdsController::CloseShownCard() {
  Object* card = _card.Get();
  // Emptied before the panel closes, because its Close calls back into CloseAd; a nested call here
  // then finds no card.
  _card.Reset();
  if (!card) return;
  if (auto* panel = card->GetComponent<RewardedAdPanel>()) panel->Close();
  if (auto* panel = card->GetComponent<InterstitialAdPanel>()) panel->Close();
}

void DummyAdsProvider::AdsController::CloseAd() {
  _card.Reset();
  if (_isRewarded) {
    // Reports whether the panel's timer ran out before the closing: false for a card closed early,
    // which still ends the ad.
    events.OnAdClose.Raise(_rewarded);
    if (Mode() == EAdLoadMode::PreloadAll) {
      // Restored after the event, so a listener to the close can still read the key of the ad that
      // has just ended.
      _currentAdKey = PreloadKey();
      LoadAd();
    }
  } else {
    events.OnAdClose.Raise(true);
    _currentAdKey.clear();
  }
}

}  // namespace bw

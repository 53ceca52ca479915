// DummyAdsProvider: the test provider: simulated loads that take a random time and may fail by chance, and a shown
// ad as an overlay card that counts down to its reward, with a close button.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Handle.h"
#include "engine/text/Text.h"
#include "monetisation/ads/AdsModule.h"

namespace bw {

// Simulates both ad kinds behind the IAdsProvider interface. DummyAdsProvider holds the settings
// and up to two AdsController objects, one per kind, and forwards show, cancel and back calls to
// them. A controller keeps the load flags, the current key and the events that callers subscribe
// to, and refers back to the provider for its settings. The overlay panels are handed callbacks
// through which an ad's outcome leaves them. While a kind has no controller, its queries answer
// null, false or an empty key and its requests do nothing.
class Engine;
class DummyAdsProvider;

// The overlay of a rewarded test ad.
class RewardedAdPanel : public Component {
 public:
  void Describe(Fields& fields) override;
  void Init(std::function<void()> rewarded, std::function<void()> closed, float adDuration);
  void Close();
  float AdTimeLeft() const { return _adTimeLeft; }

 protected:
  void Update() override;

 private:
  Ref<Text> _timer;
  std::function<void()> _rewarded, _closed;
  // Starts at 0, so AdTimeLeft() answers 0 on a panel that has not been set up yet.
  float _adTimeLeft = 0;
};

// The overlay of an interstitial test ad.
class InterstitialAdPanel : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Action("Close", [this] { Close(); });
  }
  // Stores a single callback: a second call replaces the first.
  void Initialize(std::function<void()> closed) { _closed = std::move(closed); }
  void Close();

 private:
  // Empty until Initialize() runs, and calling an empty std::function throws
  // std::bad_function_call.
  std::function<void()> _closed;
};

class DummyAdsProvider : public IAdsProvider {
 public:
  // One kind's simulated ads.
  class AdsController : public Owner {
   public:
    // Both references are kept for the controller's whole life, so the provider and the engine
    // must outlive it.
    AdsController(DummyAdsProvider& provider, Engine& engine, bool rewarded);
    AdKindEvents events;
    bool IsAdReady() const { return _isAdReady; }
    const std::string& CurrentAdKey() const { return _currentAdKey; }
    void ShowAd(const std::string& adKey);
    // Drops only the pending show. A load under way goes on, and an ad that is already ready stays
    // ready for the next request.
    void CancelAd() { _showAdOnReady = false; }
    // The card's close button, pressed by the back key.
    void CloseShownCard();
    void CloseAd();
    // Only marks the reward as earned; no event is raised here.
    void CompleteAd() { _rewarded = true; }
    void Dispose() { events.Clear(); }

   private:
    EAdLoadMode Mode() const;
    const std::string& PreloadKey() const;
    void SetAdReady(bool ready);
    void LoadAd();
    void LoadResult();
    void Show();
    DummyAdsProvider& _provider;
    Engine& _engine;
    bool _isRewarded;
    bool _isAdReady = false, _adIsLoading = false, _showAdOnReady = false, _rewarded = false;
    std::string _currentAdKey;
    Handle<Object> _card;
  };

  void Describe(Fields& fields) override;
  // The pointer leads into the controller, so it is valid only while that controller lives.
  // Callers must expect null.
  AdKindEvents* InterstitialEvents() override { return _interstitial ? &_interstitial->events : nullptr; }
  AdKindEvents* RewardedEvents() override { return _rewarded ? &_rewarded->events : nullptr; }
  bool InterstitialAdsActive() const override { return _interstitialAdsActive; }
  bool RewardedAdsActive() const override { return _rewardedAdsActive; }
  bool IsRewardedAdReady() const override { return _rewarded && _rewarded->IsAdReady(); }
  bool IsInterstitialAdReady() const override { return _interstitial && _interstitial->IsAdReady(); }
  // Returned by value because the "" fallback is a temporary string, to which a reference would
  // dangle.
  std::string CurrentInterstitialAdKey() const override { return _interstitial ? _interstitial->CurrentAdKey() : ""; }
  std::string CurrentRewardedAdKey() const override { return _rewarded ? _rewarded->CurrentAdKey() : ""; }
  EAdLoadMode InterstitialLoadMode() const override { return _interstitialLoadMode; }
  EAdLoadMode RewardedLoadMode() const override { return _rewardedLoadMode; }
  void Setup(AdsModule& context) override;
  void Initialize() override;
  void Dispose() override;
  void ShowInterstitialAd(const std::string& adKey) override {
    if (_interstitial) _interstitial->ShowAd(adKey);
  }
  void ShowRewardedAd(const std::string& adKey) override {
    if (_rewarded) _rewarded->ShowAd(adKey);
  }
  void CancelInterstitialAd() override {
    if (_interstitial) _interstitial->CancelAd();
  }
  void CancelRewardedAd() override {
    if (_rewarded) _rewarded->CancelAd();
  }
  // Asks both controllers, rewarded first, since nothing here records which kind has a card on
  // screen.
  void BackDuringAd() override {
    if (_rewarded) _rewarded->CloseShownCard();
    if (_interstitial) _interstitial->CloseShownCard();
  }

  const std::string& PreloadInterstitialAdKey() const { return _preloadInterstitialAdKey; }
  const std::string& PreloadRewardedAdKey() const { return _preloadRewardedAdKey; }
  float AdLoadRetryTime() const { return _adLoadRetryTime; }
  float RewardedAdMinDuration() const { return _rewardedAdMinDuration; }
  float RewardedAdMaxDuration() const { return _rewardedAdMaxDuration; }
  float MinAdLoadDelay() const { return _minAdLoadDelay; }
  float MaxAdLoadDelay() const { return _maxAdLoadDelay; }
  float AdLoadFailChance() const { return _adLoadFailChance; }
  const std::string& InterstitialAdCanvasTemplate() const { return _interstitialAdCanvasTemplate; }
  const std::string& RewardedAdCanvasTemplate() const { return _rewardedAdCanvasTemplate; }
  // The engine that shows the cards; the module's, or the one a test gives.
  void SetEngine(Engine* engine) { _engine = engine; }
  // The rewarded mode comes first, and swapped arguments still compile: SetLoadModes(PreloadAll,
  // OnRequest) gives PreloadAll to rewarded ads and OnRequest to interstitials.
  void SetLoadModes(EAdLoadMode rewarded, EAdLoadMode interstitial) {
    _rewardedLoadMode = rewarded;
    _interstitialLoadMode = interstitial;
  }

 private:
  bool _interstitialAdsActive = true, _rewardedAdsActive = true;
  EAdLoadMode _interstitialLoadMode = EAdLoadMode::OnRequest, _rewardedLoadMode = EAdLoadMode::OnRequest;
  std::string _preloadInterstitialAdKey = "preloadInterstitialAd";
  std::string _preloadRewardedAdKey = "preloadRewardedAd";
  float _adLoadRetryTime = 5;
  float _rewardedAdMinDuration = 15, _rewardedAdMaxDuration = 60;
  float _minAdLoadDelay = 1, _maxAdLoadDelay = 2;
  float _adLoadFailChance = 0;
  std::string _interstitialAdCanvasTemplate;
  std::string _rewardedAdCanvasTemplate;
  // Owned here; null means that the kind has no controller, which is why the forwarding methods
  // above test the pointer first.
  std::unique_ptr<AdsController> _interstitial, _rewarded;
  Engine* _engine = nullptr;
};

}  // namespace bw

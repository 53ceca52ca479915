// AdView: the one way into a rewarded video. It checks the instant-reward condition and the connection, pauses
// the game, shows the request popup, arms a time-out, asks the provider, and calls back exactly once: grant or
// not. Analytics listens to its three events.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "framework/modules/Condition.h"
#include "framework/modules/ModulesManager.h"
#include "monetisation/ads/AdsModule.h"
#include "monetisation/ads/IRewardedAdRequest.h"

namespace bw {

class RequestAdView;

// It also serves IRewardedAdRequest, so boards and popups that know nothing of ads can ask for one.
class AdView : public Component, public IRewardedAdRequest {
 public:
  static constexpr const char* RewardedAdTypeKey = "REWARDED";
  static constexpr const char* InterstitialAdTypeKey = "INTERSTITIAL";
  using Callback = std::function<void(bool)>;

  // Static: analytics listens to every request of the game.
  static Event<std::string, std::string>& OnAdStart(Engine& engine);
  static Event<std::string, std::string>& OnAdFail(Engine& engine);
  static Event<std::string, std::string, bool>& OnAdComplete(Engine& engine);

  void Describe(Fields& fields) override;
  void ShowRewardedAd(const std::string& adKey, Callback adEndCallback, bool giveRewardIfInternetNotReachable) override;
  void ShowInterstitialAd(const std::string& adKey, Callback adEndCallback);

  bool RewardOnTimeout() const { return _rewardOnTimeout; }
  float TimeoutDuration() const { return _timeoutDuration; }
  float TimeLeft() const;
  bool GiveRewardInstantly() const { return _giveRewardInstantly; }
  bool Pending() const { return _pending; }
  // The back key over the request popup: a request still waiting is cancelled, a shown ad is asked to close.
  void Back();

  void SetParts(AdsModule* ads, RequestAdView* popup, ModulesManager* modules) {
    _adsModule.Set(ads);
    _requestAdView.Set(popup);
    _modulesManager.Set(modules);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void Request(const std::string& adKey, Callback callback, bool interstitial, bool giveIfOffline);
  void OnProviderStart();
  void OnProviderRequestFail(const std::string& error);
  void OnProviderClose(bool rewarded);
  void Timeout();
  void Fail(bool rewarded, const std::string& message);
  enum class EEnd { Silent, Completed, Failed };
  void Finish(EEnd end, bool rewarded);
  void PauseGame();
  void ResumeGame();
  void DropProviderHandlers();
  AdKindEvents* Events() const;
  const char* Type() const { return _interstitial ? InterstitialAdTypeKey : RewardedAdTypeKey; }

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<AdsModule> _adsModule;
  Ref<RequestAdView> _requestAdView;
  std::unique_ptr<ICondition> _giveRewardInstantlyCondition;
  float _timeoutDuration = 30;
  bool _rewardOnTimeout = true;

  std::string _currentAdKey;
  Callback _adEndCallback;
  bool _pending = false;
  bool _interstitial = false;
  bool _paused = false;
  bool _started = false;
  RoutineHandle _requestTimeout;
  double _timeoutEndTime = 0;
  std::unique_ptr<IConditionController> _giveRewardInstantlyConditionController;
  bool _giveRewardInstantly = false;
  Subscription _startSubscription, _failSubscription, _closeSubscription, _loadSubscription;
};

}  // namespace bw

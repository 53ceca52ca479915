// The rewarded-ad request flow.
#include "monetisation/ads/AdView.h"

#include "engine/tween/Tween.h"
#include "framework/context/FrameworkContext.h"
#include "framework/frameloop/UpdateManager.h"
#include "monetisation/ads/RequestAdView.h"

namespace bw {

// Runs one ad request at a time, from the ask to its callback. Request stores the request, pauses
// the game, arms the time-out and calls the provider; from there the flow leaves through
// OnProviderStart and OnProviderClose, through a failure or time-out into Fail, or through Back.
// These paths meet in Finish, which clears the request, raises the analytics event if there is
// one, and calls back. Where a popup has to close first, Finish waits for its screen to hide, so
// the game can be running again while the request is still pending.
BW_COMPONENT(AdView, "AdView");

namespace {
// An empty tag: ClassEvent takes it as its first type argument, which keeps the start and fail
// events apart although both carry two strings.
struct AdStartEvent {};
}  // namespace
Event<std::string, std::string>& AdView::OnAdStart(Engine& engine) {
  return engine.ClassEvent<AdStartEvent, std::string, std::string>();
}
namespace {
struct AdFailEvent {};
}  // namespace
Event<std::string, std::string>& AdView::OnAdFail(Engine& engine) {
  return engine.ClassEvent<AdFailEvent, std::string, std::string>();
}
namespace {
struct AdCompleteEvent {};
}  // namespace
// The strings are the ad key and Type(). The bool is true for a completed interstitial whatever
// the provider reported, and the provider's answer for a rewarded ad.
Event<std::string, std::string, bool>& AdView::OnAdComplete(Engine& engine) {
  return engine.ClassEvent<AdCompleteEvent, std::string, std::string, bool>();
}

void AdView::Describe(Fields& fields) {
  fields("_modulesManager", _modulesManager);
  fields.Required("_adsModule", _adsModule);
  fields.Required("_requestAdView", _requestAdView);
  fields("_giveRewardInstantlyCondition", _giveRewardInstantlyCondition);
  fields("_timeoutDuration", _timeoutDuration);
  fields("_rewardOnTimeout", _rewardOnTimeout);
}

void AdView::Start() {
  GetEngine().ServeAs<IRewardedAdRequest>(*this);
  _giveRewardInstantly = false;
  if (!_modulesManager) return Initialize();
  _loadSubscription = _modulesManager->WhenLoaded(*this, [this] { Initialize(); });
}

// A condition already met answers true from Start and its controller is dropped at once; otherwise
// the controller is kept alive to wait for OnComplete. Once _giveRewardInstantly is set here,
// Request grants without showing an ad.
void AdView::Initialize() {
  if (!_giveRewardInstantlyCondition) return;
  _giveRewardInstantlyConditionController = _giveRewardInstantlyCondition->GetController();
  if (!_giveRewardInstantlyConditionController) return;
  if (_giveRewardInstantlyConditionController->Start()) {
    _giveRewardInstantly = true;
    _giveRewardInstantlyConditionController->Dispose();
    _giveRewardInstantlyConditionController.reset();
    return;
  }
  // Dispose can clear OnComplete, as CompleteRewardedAdsConditionController does, so calling it
  // straight from this handler would clear the event during its own raise.
  _giveRewardInstantlyConditionController->OnComplete.Subscribe(*this, [this](IConditionController&) {
    _giveRewardInstantly = true;
    // Dropped after this notice, not inside it.
    GetEngine().Service<Routines>().Delay(*this, 0, [this] {
      if (!_giveRewardInstantlyConditionController) return;
      _giveRewardInstantlyConditionController->Dispose();
      _giveRewardInstantlyConditionController.reset();
    });
  });
}

void AdView::OnDestroy() {
  GetEngine().StopServing<IRewardedAdRequest>(*this);
  _loadSubscription.Remove();
  // The pause acts on engine services shared by the whole game, not on this view. Destroying the
  // view in mid-request without this would leave them paused.
  if (_paused) ResumeGame();
  DropProviderHandlers();
}

// Counts on real time, so the game's pause does not stop it: with an end at 130 and the clock at
// 112.5 it gives 17.5. Finish puts the end back to 0, so the value means nothing while no request
// is timed.
float AdView::TimeLeft() const {
  return static_cast<float>(_timeoutEndTime - GetEngine().GetTime().realtimeSinceStartup);
}

// Picks the event set by _interstitial, so Request has to store the kind before it calls this. The
// result is null without a provider or while that ad kind has no controller.
AdKindEvents* AdView::Events() const {
  IAdsProvider* provider = _adsModule ? _adsModule->Controller() : nullptr;
  if (!provider) return nullptr;
  return _interstitial ? provider->InterstitialEvents() : provider->RewardedEvents();
}

void AdView::ShowRewardedAd(const std::string& adKey, Callback adEndCallback, bool giveRewardIfInternetNotReachable) {
  Request(adKey, std::move(adEndCallback), false, giveRewardIfInternetNotReachable);
}

void AdView::ShowInterstitialAd(const std::string& adKey, Callback adEndCallback) {
  Request(adKey, std::move(adEndCallback), true, false);
}

void AdView::Request(const std::string& adKey, Callback callback, bool interstitial, bool giveIfOffline) {
  if (_giveRewardInstantly) {
    if (callback) callback(true);
    return;
  }
  // One request at a time: a second one (a double tap) is answered no and the first goes on untouched.
  if (_pending) {
    if (callback) callback(false);
    return;
  }
  _pending = true;
  _started = false;
  _interstitial = interstitial;
  _currentAdKey = adKey;
  _adEndCallback = std::move(callback);
  auto* context = GetEngine().TryService<FrameworkContext>();
  const bool reachable = !context || context->InternetReachable();
  RequestAdView* popup = _requestAdView.Get();
  if (!reachable) {
    // A Silent end raises neither the complete nor the fail event; the callback alone learns of
    // the grant.
    if (giveIfOffline) {
      Finish(EEnd::Silent, true);
      return;
    }
    if (!popup) {
      Finish(EEnd::Failed, false);
      return;
    }
    popup->Show();
    popup->ExecuteWhenScreenIsCreate([this, popup] {
      popup->Screen()->OnHide.Subscribe(*this, [this] { Finish(EEnd::Failed, false); });
      popup->Screen()->ShowRequestFail("AdRequest_ConnectionFail");
    });
    return;
  }
  PauseGame();
  if (popup) popup->Show();
  if (AdKindEvents* events = Events()) {
    // Subscribed before the provider is asked, because a ready ad can raise OnAdStart from inside
    // the show call, as DummyAdsProvider does. The time-out below is armed before that call for
    // the same reason: OnProviderStart must find it running to stop it, or it would fire over the
    // ad.
    _startSubscription = events->OnAdStart.Subscribe(*this, [this] { OnProviderStart(); });
    IAdsProvider* provider = _adsModule->Controller();
    const EAdLoadMode mode = interstitial ? provider->InterstitialLoadMode() : provider->RewardedLoadMode();
    // With PreloadAll a reported failure may belong to a background load, so it does not end the
    // request in that mode; the time-out still can.
    if (mode != EAdLoadMode::PreloadAll)
      _failSubscription =
          events->OnAdRequestFail.Subscribe(*this, [this](std::string error) { OnProviderRequestFail(error); });
  }
  _timeoutEndTime = GetEngine().GetTime().realtimeSinceStartup + _timeoutDuration;
  _requestTimeout = GetEngine().Service<Routines>().Delay(*this, _timeoutDuration, [this] { Timeout(); });
  if (popup)
    popup->ExecuteWhenScreenIsCreate([popup] {
      if (popup->Screen()) popup->Screen()->StartAdRequest();
    });
  if (IAdsProvider* provider = _adsModule ? _adsModule->Controller() : nullptr)
    interstitial ? provider->ShowInterstitialAd(adKey) : provider->ShowRewardedAd(adKey);
}

void AdView::DropProviderHandlers() {
  _startSubscription.Remove();
  _failSubscription.Remove();
  _closeSubscription.Remove();
}

void AdView::OnProviderStart() {
  _started = true;
  _startSubscription.Remove();
  _failSubscription.Remove();
  _requestTimeout.Stop();
  if (RequestAdView* popup = _requestAdView.Get())
    popup->ExecuteWhenScreenIsCreate([popup] {
      if (popup->Screen()) popup->Screen()->EndTimeout();
    });
  OnAdStart(GetEngine()).Raise(_currentAdKey, Type());
  // Closes are listened for from here on, so a request whose ad never started cannot end as
  // Completed.
  if (AdKindEvents* events = Events())
    _closeSubscription = events->OnAdClose.Subscribe(*this, [this](bool rewarded) { OnProviderClose(rewarded); });
}

void AdView::Back() {
  if (!_pending) return;
  IAdsProvider* provider = _adsModule ? _adsModule->Controller() : nullptr;
  if (_started) {
    // Nothing is finished here: the request ends when the provider raises OnAdClose and
    // OnProviderClose runs.
    if (provider) provider->BackDuringAd();
    return;
  }
  // The player gave up waiting: no failure to report, and nothing granted.
  DropProviderHandlers();
  _requestTimeout.Stop();
  // The handlers are already removed, so an event the provider raises from inside the cancel call
  // does not reach this request.
  if (provider) _interstitial ? provider->CancelInterstitialAd() : provider->CancelRewardedAd();
  ResumeGame();
  RequestAdView* popup = _requestAdView.Get();
  if (!popup) {
    Finish(EEnd::Silent, false);
    return;
  }
  popup->ExecuteWhenScreenIsCreate([this, popup] {
    auto* screen = popup->Screen();
    screen->EndTimeout();
    // Subscribed before Hide, so a screen that reports its hiding at once is not missed and the
    // request still ends.
    screen->OnHide.Subscribe(*this, [this] { Finish(EEnd::Silent, false); });
    screen->Hide();
  });
}

void AdView::OnProviderRequestFail(const std::string&) {
  _startSubscription.Remove();
  _failSubscription.Remove();
  _requestTimeout.Stop();
  Fail(false, "AdRequest_ServerFail");
}

void AdView::Timeout() {
  _startSubscription.Remove();
  _failSubscription.Remove();
  if (IAdsProvider* provider = _adsModule ? _adsModule->Controller() : nullptr)
    _interstitial ? provider->CancelInterstitialAd() : provider->CancelRewardedAd();
  // With _rewardOnTimeout set, the callback gets true although analytics hears OnAdFail: the
  // player is paid, but the ad still counts as failed.
  Fail(_rewardOnTimeout, _rewardOnTimeout ? "AdRequest_TimeoutRewarded" : "AdRequest_Timeout");
}

void AdView::Fail(bool rewarded, const std::string& message) {
  RequestAdView* popup = _requestAdView.Get();
  if (!popup) {
    ResumeGame();
    Finish(EEnd::Failed, rewarded);
    return;
  }
  // The values are captured by copy, since this body may run after Fail has returned. The game
  // resumes as the message appears, while the callback waits until the screen hides.
  popup->ExecuteWhenScreenIsCreate([this, popup, rewarded, message] {
    auto* screen = popup->Screen();
    screen->EndTimeout();
    ResumeGame();
    screen->OnHide.Subscribe(*this, [this, rewarded] { Finish(EEnd::Failed, rewarded); });
    screen->ShowRequestFail(message);
  });
}

void AdView::OnProviderClose(bool rewarded) {
  _failSubscription.Remove();
  _closeSubscription.Remove();
  ResumeGame();
  RequestAdView* popup = _requestAdView.Get();
  if (!popup) {
    Finish(EEnd::Completed, rewarded);
    return;
  }
  popup->ExecuteWhenScreenIsCreate([this, popup, rewarded] {
    popup->Screen()->OnHide.Subscribe(*this, [this, rewarded] { Finish(EEnd::Completed, rewarded); });
    popup->Screen()->Hide();
  });
}

void AdView::Finish(EEnd end, bool rewarded) {
  // More than one path can lead here for the same request; the first one clears _pending, and a
  // later one stops at this test.
  if (!_pending) return;
  // Key and callback are taken out and the state is cleared before anything outside is called. A
  // listener or the callback may then ask for the next ad at once; with _pending still set it
  // would be answered no.
  const std::string key = _currentAdKey;
  Callback callback = std::move(_adEndCallback);
  _adEndCallback = nullptr;
  _currentAdKey.clear();
  _pending = false;
  _started = false;
  _timeoutEndTime = 0;
  if (end == EEnd::Completed) OnAdComplete(GetEngine()).Raise(key, Type(), _interstitial || rewarded);
  if (end == EEnd::Failed) OnAdFail(GetEngine()).Raise(key, Type());
  if (callback) callback(end == EEnd::Completed && _interstitial ? true : rewarded);
}

void AdView::PauseGame() {
  // The flag keeps pause and resume paired: a repeated call does nothing, and ResumeGame never
  // resumes services this view did not pause.
  if (_paused) return;
  _paused = true;
  GetEngine().Service<Routines>().PauseAll();
  GetEngine().Service<Tweens>().PauseAll();
  if (auto* list = UpdateManager::Instance(GetEngine())) list->SetEnabled(false);
  if (auto* list = LateUpdateManager::Instance(GetEngine())) list->SetEnabled(false);
}

void AdView::ResumeGame() {
  if (!_paused) return;
  _paused = false;
  GetEngine().Service<Tweens>().ResumeAll();
  GetEngine().Service<Routines>().ResumeAll();
  if (auto* list = UpdateManager::Instance(GetEngine())) list->SetEnabled(true);
  if (auto* list = LateUpdateManager::Instance(GetEngine())) list->SetEnabled(true);
}

}  // namespace bw

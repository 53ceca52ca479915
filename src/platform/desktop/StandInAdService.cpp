// The desktop's ad service: timed reports, and the failures a test asks for.
#include "platform/desktop/StandInAdService.h"

#include <algorithm>

namespace bw {

// Simulates ads by queueing numbered events against a clock of its own. The show and load calls
// add events according to the chosen behaviour, and Advance removes those that are due and passes
// them to Fire, which calls the matching listener if one is set.
void StandInAdService::Start(const std::string&) { _started = true; }

void StandInAdService::ShowRewardedVideo(const std::string& placement) {
  _placement = placement;
  _shown.push_back(placement);
  switch (_behaviour) {
    case Behaviour::Unavailable:
    case Behaviour::Silent:
      return;  // nothing is ever reported: the caller's time-out ends the request
    case Behaviour::Fail:
      Queue(0.2, 3);
      return;
    case Behaviour::Normal:
      Queue(0.3, 0);
      Queue(0.3 + _adDuration, 1);
      // With the default four seconds, opened comes at 0.3, earned at 4.3 and closed at 4.31, so
      // the reward precedes the close.
      Queue(0.3 + _adDuration + 0.01, 2);
      return;
    case Behaviour::Skipped:
      Queue(0.3, 0);
      Queue(0.3 + _adDuration / 2, 2);
      return;
    case Behaviour::LateReward:
      Queue(0.3, 0);
      Queue(0.3 + _adDuration, 2);
      Queue(0.3 + _adDuration + _lateDelay, 1);
      return;
  }
}

void StandInAdService::LoadInterstitial() {
  if (_behaviour == Behaviour::Silent || _behaviour == Behaviour::Unavailable) return;
  Queue(0.5, _behaviour == Behaviour::Fail ? 7 : 4);
}

void StandInAdService::ShowInterstitial(const std::string& placement) {
  _shown.push_back(placement);
  _interstitialLoaded = false;
  Queue(0.3, 6);
  Queue(0.3 + _adDuration, 5);
}

void StandInAdService::Advance(double seconds) {
  // Time passed in while paused is dropped, so an ad resumes where it stopped.
  if (_paused) return;
  _now += seconds;
  while (true) {
    // Takes the first due entry in queue order, not the earliest; the search restarts each time
    // because a callback may queue more.
    auto due = std::find_if(_pending.begin(), _pending.end(), [this](const Pending& p) { return p.at <= _now; });
    if (due == _pending.end()) return;
    const int what = due->what;
    _pending.erase(due);
    Fire(what);
  }
}

void StandInAdService::Fire(int what) {
  const Callbacks callbacks = _callbacks;  // a callback may replace the listeners
  switch (what) {
    case 0:
      if (callbacks.rewardedOpened) callbacks.rewardedOpened();
      break;
    case 6:
      if (callbacks.interstitialOpened) callbacks.interstitialOpened();
      break;
    case 1:
      if (callbacks.rewardedEarned) callbacks.rewardedEarned(_placement);
      break;
    case 2:
      if (callbacks.rewardedClosed) callbacks.rewardedClosed();
      break;
    case 3:
      if (callbacks.rewardedShowFailed) callbacks.rewardedShowFailed("Stand-in ad failed");
      break;
    case 7:
      if (callbacks.interstitialLoadFailed) callbacks.interstitialLoadFailed("Stand-in ad failed");
      break;
    case 4:
      // Set before the callback, so a listener that shows the ad at once has its clearing of the
      // flag kept.
      _interstitialLoaded = true;
      if (callbacks.interstitialReady) callbacks.interstitialReady();
      break;
    case 5:
      if (callbacks.interstitialClosed) callbacks.interstitialClosed();
      break;
  }
}

}  // namespace bw

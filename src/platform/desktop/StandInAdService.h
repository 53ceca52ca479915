// StandInAdService: the ad service of the desktop and the tests. An ad "plays" for a set time and then reports
// opened, earned and closed; a test can make it unavailable, fail, stay silent or report the reward late.
#pragma once
#include <string>
#include <vector>

#include "platform/AdService.h"

namespace bw {

class StandInAdService final : public AdService {
 public:
  // Skipped closes without the reward, as a player who leaves early.
  enum class Behaviour { Normal, Unavailable, Fail, Silent, LateReward, Skipped };

  void SetBehaviour(Behaviour behaviour) { _behaviour = behaviour; }
  Behaviour GetBehaviour() const { return _behaviour; }
  void SetAdDuration(double seconds) { _adDuration = seconds; }
  // How long after the close a late reward arrives.
  void SetLateRewardDelay(double seconds) { _lateDelay = seconds; }
  bool Started() const { return _started; }
  const std::vector<std::string>& Shown() const { return _shown; }

  void Start(const std::string& appKey) override;
  void OnApplicationPause(bool paused) override { _paused = paused; }
  bool IsRewardedVideoAvailable() const override { return _behaviour != Behaviour::Unavailable; }
  void ShowRewardedVideo(const std::string& placement) override;
  bool IsInterstitialReady() const override { return _interstitialLoaded; }
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  void SetCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }

  // Advances the stand-in's own clock; the application calls it every frame with real seconds.
  void Advance(double seconds);

 private:
  struct Pending {
    double at;
    // Rewarded: 0 opened, 1 earned, 2 closed, 3 failed; interstitial: 4 ready, 5 closed, 6 opened, 7 failed.
    int what;
  };
  void Queue(double delay, int what) { _pending.push_back({_now + delay, what}); }
  void Fire(int what);

  Behaviour _behaviour = Behaviour::Normal;
  double _adDuration = 4;
  double _lateDelay = 0.5;
  double _now = 0;
  bool _started = false;
  bool _paused = false;
  bool _interstitialLoaded = false;
  std::string _placement;
  std::vector<std::string> _shown;
  std::vector<Pending> _pending;
  Callbacks _callbacks;
};

}  // namespace bw

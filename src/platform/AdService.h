// AdService: the ads-mediation SDK as the game uses it: start, application pause, rewarded videos and
// interstitials with their callbacks. Callbacks arrive on the main thread.
#pragma once
#include <functional>
#include <string>

namespace bw {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Start(const std::string& appKey) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  struct Callbacks {
    std::function<void(bool available)> rewardedAvailabilityChanged;
    std::function<void(const std::string& error)> rewardedShowFailed;
    std::function<void()> rewardedOpened;
    std::function<void(const std::string& placement)> rewardedEarned;
    std::function<void()> rewardedClosed;
    std::function<void()> interstitialReady;
    std::function<void(const std::string& error)> interstitialLoadFailed;
    std::function<void()> interstitialOpened;
    std::function<void()> interstitialClosed;
  };
  // One listener set at a time; an empty set stops the callbacks.
  virtual void SetCallbacks(Callbacks callbacks) = 0;
};

}  // namespace bw

// Offline earnings: once after the module list has loaded, for the time since the production file was written,
// and once per absence on resume; capped, multiplied and paid into the collect currency.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace bw {

class MergeableGeneratorsModule;

class MergeableGeneratorsOfflineController : public Owner {
 public:
  explicit MergeableGeneratorsOfflineController(MergeableGeneratorsModule& module);

  // Seconds away and the reward, which handlers may change in place.
  Event<float, double&> OnBeforeOfflineRewardEarn;
  Event<float, double> OnOfflineRewardEarn;
  Event<double> OnOfflineRewardMultiplierChange;

  void Init();
  void Dispose();
  void EarnOfflineReward(bool fromPause);
  void ImproveOfflineRewardMultiplier(float multiplier);
  void MultiplyOfflineTime(float multiplier) { _maxOfflineTime *= multiplier; }

  float OfflineRewardMultiplier() const { return _offlineRewardMultiplier; }
  float MaxOfflineTime() const { return _maxOfflineTime; }
  float MinOfflineTime() const;
  float OfflineRewardVideoMultiplier() const;

 private:
  void OnLoadComplete();
  void OnPauseChange(bool paused);
  double RealTime() const;

  Handle<MergeableGeneratorsModule> _context;
  double _pauseTime = 0;  // double: a float clock loses whole frames after some days of play
  // Between the first pause notice and the first resume after it; other notices pay nothing.
  bool _paused = false;
  float _offlineRewardMultiplier = 1;
  float _maxOfflineTime = 86400;
  Subscription _loadSubscription;
  Subscription _pauseSubscription;
};

}  // namespace bw

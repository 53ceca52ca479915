// The rewarded-ad request that ad buttons ask the engine for; the restaurant's AdView serves it while it lives.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Engine.h"

namespace bw {

class IRewardedAdRequest : public EngineService {
 public:
  // Calls back exactly once: true when the reward is earned.
  virtual void ShowRewardedAd(const std::string& adKey, std::function<void(bool)> callback,
                              bool giveRewardIfInternetNotReachable) = 0;
};

}  // namespace bw

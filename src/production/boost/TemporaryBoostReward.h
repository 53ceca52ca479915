// A reward of temporary boost time, authored or carried as config JSON; multiplying it lengthens the time.
#pragma once
#include <memory>
#include <string>

#include "primitives/holders/ConfigHolder.h"
#include "production/boost/TemporaryBoostModule.h"

namespace bw {

// The reward holds the authored boost module and duration, and makes a controller for each use.
// The controller starts from a copy of the duration, which Multiply scales and Take hands to the
// boost controller. The reward itself keeps its authored time, so controllers made from it don't
// affect each other.
class TemporaryBoostReward : public IReward {
 public:
  TemporaryBoostReward() = default;
  TemporaryBoostReward(TemporaryBoostModule* module, float duration) : _duration(duration) {
    _temporaryBoostModule.Set(module);
  }
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_temporaryBoostModule", "temporaryBoostModule", _temporaryBoostModule);
    f("_duration", "duration", _duration);
  }
  std::unique_ptr<IRewardController> GetController() override;
  TemporaryBoostModule* GetTemporaryBoostModule() const { return _temporaryBoostModule.Get(); }
  float Duration() const { return _duration; }

  AssetRef<TemporaryBoostModule> _temporaryBoostModule;
  float _duration = 0;
};

class TemporaryBoostRewardController : public IRewardController {
 public:
  explicit TemporaryBoostRewardController(TemporaryBoostReward& reward)
      : _reward(reward), _duration(reward.Duration()) {}
  TemporaryBoostReward& Reward() const { return _reward; }
  TemporaryBoostModule* GetTemporaryBoostModule() const { return _reward.GetTemporaryBoostModule(); }
  float Duration() const { return _duration; }
  void Take() override;
  // Factors build up: 300 seconds multiplied by 2 and then by 1.5 become 900. Call it before Take,
  // since time already added to the boost is not changed.
  void Multiply(double amount) override { _duration = static_cast<float>(_duration * amount); }

 private:
  // Must outlive this controller, which still asks it for the module at Take.
  TemporaryBoostReward& _reward;
  float _duration;
};

}  // namespace bw

// CompleteRewardedAdsCondition: met once the player has watched a number of rewarded ads to their reward,
// counted from the moment its controller starts.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "framework/modules/Condition.h"
#include "monetisation/ads/AdsModule.h"
#include "primitives/holders/Blocks.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

// Pairs a shareable description of the goal with the object that tracks it. The condition owns the
// equation for the number of ads and refers to the ads module; each GetController call makes a
// separate controller with its own count. A controller copies the target when it is made and goes
// back to the condition for the module and, on Reset, for a new target.
class CompleteRewardedAdsCondition : public ICondition {
 public:
  CompleteRewardedAdsCondition() = default;
  CompleteRewardedAdsCondition(AdsModule* adsModule, std::unique_ptr<IEquation> adsNeededEquation);
  void Describe(Fields& fields) override;
  AdsModule* GetAdsModule() const { return _adsModule.Get(); }
  IEquation* AdsNeededEquation() const { return _adsNeededEquation.get(); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  double Needed() const;

 private:
  AssetRef<AdsModule> _adsModule;
  std::unique_ptr<IEquation> _adsNeededEquation;
};

class CompleteRewardedAdsConditionController : public IConditionController {
 public:
  CompleteRewardedAdsConditionController(CompleteRewardedAdsCondition& condition, double completeValue, double progress,
                                         bool completed);
  ~CompleteRewardedAdsConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override;
  void Dispose() override;

 private:
  void Listen();
  void OnClose(bool rewarded);
  // Held by reference and not owned: the condition has to outlive its controllers.
  CompleteRewardedAdsCondition& _condition;
  bool _completed = false;
  // Fixed between resets, so a change in the equation's result does not move the goal of a count
  // under way.
  double _completeValue = 0;
  double _progress = 0;
  // The first waits for the module, the second hears the closes; Stop and Dispose must remove
  // both, or a late initialisation would start the counting again.
  Subscription _initialize, _close;
};

}  // namespace bw

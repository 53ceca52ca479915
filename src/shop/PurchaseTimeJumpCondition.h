// Completes after a number of time-jump purchases in the shop, of one time jump or of any: a mission or an offer
// that waits for the player to have skipped ahead.
#pragma once
#include <memory>

#include "primitives/holders/ConfigHolder.h"
#include "shop/ShopModule.h"

namespace bw {

class Image;

class PurchaseTimeJumpCondition : public ICondition {
 public:
  PurchaseTimeJumpCondition() = default;
  PurchaseTimeJumpCondition(ShopModule* shopModule, TimeJump* timeJump, std::unique_ptr<IEquation> needed)
      : _timeJumpsNeededEquation(std::move(needed)) {
    _shopModule.Set(shopModule);
    _timeJump.Set(timeJump);
  }
  ShopModule* GetShopModule() const { return _shopModule.Get(); }
  // Unset: every time jump counts.
  TimeJump* GetTimeJump() const { return _timeJump.Get(); }
  IEquation* TimeJumpsNeededEquation() const { return _timeJumpsNeededEquation.get(); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  void Describe(Fields& fields) override;

 private:
  AssetRef<ShopModule> _shopModule;
  AssetRef<TimeJump> _timeJump;
  std::unique_ptr<IEquation> _timeJumpsNeededEquation;
};

class PurchaseTimeJumpConditionController : public ConditionControllerBase {
 public:
  PurchaseTimeJumpConditionController(PurchaseTimeJumpCondition& condition, double completeValue, double progress);
  ~PurchaseTimeJumpConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  // Needs the shop module set up, so that its controller exists.
  bool Start() override;
  bool Check() override;
  void Stop() override { _purchaseWatch.Remove(); }
  void Reset() override;
  void Dispose() override;

  static constexpr const char* MissionDescriptionKey = "Mission_PurchaseTimeJumps_Description";
  OperationPtr SetMissionIcon(Image& image);

 private:
  void OnPurchase(TimeJump& timeJump);
  PurchaseTimeJumpCondition& _condition;
  bool _completed = false;
  double _completeValue = 0;
  double _progress = 0;
  Subscription _purchaseWatch;
};

}  // namespace bw

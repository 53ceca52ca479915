// Completes once one deal has been bought a number of times given by an equation: the no-ads deal's hold on the
// ads, a chain of deals that unlock one another.
#pragma once
#include <memory>

#include "monetisation/deals/DealsModule.h"
#include "primitives/holders/ConfigHolder.h"

namespace bw {

class DealPurchasedCondition : public ICondition {
 public:
  DealPurchasedCondition() = default;
  DealPurchasedCondition(DealsModule* module, std::unique_ptr<IEquation> equation)
      : _dealsNeededEquation(std::move(equation)) {
    _dealsModule.Set(module);
  }
  DealsModule* Module() const { return _dealsModule.Get(); }
  Deal* GetDeal() const { return _deal.Get(); }
  void SetDeal(Deal* deal) { _deal.Set(deal); }
  IEquation* TimesPurchasedEquation() const { return _dealsNeededEquation.get(); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  // The config carries no deal, so a condition read from it has none to count.
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_dealsModule", "dealsModule", _dealsModule, ConfigRule::Required);
    f("_deal", _deal);
    f("_dealsNeededEquation", "timesPurchasedEquation", _dealsNeededEquation);
  }

 private:
  AssetRef<DealsModule> _dealsModule;
  AssetRef<Deal> _deal;
  std::unique_ptr<IEquation> _dealsNeededEquation;
};

class DealPurchasedConditionController : public ConditionControllerBase {
 public:
  DealPurchasedConditionController(DealPurchasedCondition& condition, double completeValue, double progress);
  ~DealPurchasedConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  void Stop() override;
  void Reset() override;
  void Dispose() override;

 private:
  void Listen();
  void OnDealPurchase(DealController& deal);
  DealPurchasedCondition& _condition;
  bool _completed = false;
  double _completeValue = 0;
  double _progress = 0;
  Subscription _initWatch;
  Subscription _purchaseWatch;
};

}  // namespace bw

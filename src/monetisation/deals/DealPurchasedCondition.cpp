// The deal condition's count of purchases, on top of the deal's saved count when the controller was made.
#include "monetisation/deals/DealPurchasedCondition.h"

namespace bw {

// Counts purchases of one deal until a target is reached. GetController fixes the target from the
// equation and takes the deal's saved count as a start; Start then waits for the deals module and
// listens to its purchases, each of which raises OnProgress and may raise OnComplete. A controller
// that is complete when made never subscribes.
BW_REGISTER_BLOCK(ICondition, DealPurchasedCondition, BW_FRAMEWORK_NS ".Deals");

namespace {
double Needed(const DealPurchasedCondition& condition) {
  // No equation gives a target of 0, which any count meets, so such a condition is complete from
  // the start.
  return condition.TimesPurchasedEquation() ? condition.TimesPurchasedEquation()->Calc({}) : 0;
}
}  // namespace

std::unique_ptr<IConditionController> DealPurchasedCondition::GetController() {
  DealsModule* module = Module();
  DealsController* deals = module ? module->Controller() : nullptr;
  DealController* deal = deals ? deals->GetDealControllerByModel(GetDeal()) : nullptr;
  return std::make_unique<DealPurchasedConditionController>(*this, Needed(*this), deal ? deal->TimesPurchased() : 0);
}

std::unique_ptr<IConditionController> DealPurchasedCondition::GetController(double completeValue, double progress) {
  return std::make_unique<DealPurchasedConditionController>(*this, completeValue, progress);
}

DealPurchasedConditionController::DealPurchasedConditionController(DealPurchasedCondition& condition,
                                                                   double completeValue, double progress)
    : _condition(condition),
      _completed(progress >= completeValue),
      _completeValue(completeValue),
      _progress(progress) {}

bool DealPurchasedConditionController::Start() {
  if (_completed) return true;
  DealsModule* module = _condition.Module();
  if (!module) return false;
  module->WhenInitialized(*this, _initWatch, [this] { Listen(); });
  return false;
}

void DealPurchasedConditionController::Listen() {
  DealsModule* module = _condition.Module();
  DealsController* deals = module ? module->Controller() : nullptr;
  if (!deals) return;
  _purchaseWatch.Remove();
  _purchaseWatch = deals->OnDealPurchase.Subscribe(*this, [this](DealController& d) { OnDealPurchase(d); });
}

void DealPurchasedConditionController::OnDealPurchase(DealController& deal) {
  // The event carries purchases of other deals too, so the model is compared by identity.
  if (&deal.Model() != _condition.GetDeal()) return;
  _progress += 1;
  // A false answer ends the method here, since Check would go on to use this object's members.
  if (!RaiseAndSurvive(OnProgress)) return;
  Check();
}

bool DealPurchasedConditionController::Check() {
  if (_completed) return true;
  if (_progress < _completeValue) return false;
  // Set before the raise, so a listener that calls Check again gets true and no second OnComplete.
  _completed = true;
  (void)RaiseAndSurvive(OnComplete);
  return true;
}

void DealPurchasedConditionController::Stop() {
  _initWatch.Remove();
  _purchaseWatch.Remove();
}

void DealPurchasedConditionController::Reset() {
  _completed = false;
  _completeValue = Needed(_condition);
  // Counting restarts from zero, not from the deal's saved count. With a target of 2 and a saved
  // 1, one purchase completes at first; after a reset it takes two.
  _progress = 0;
}

void DealPurchasedConditionController::Dispose() {
  if (_disposed) return;
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

}  // namespace bw

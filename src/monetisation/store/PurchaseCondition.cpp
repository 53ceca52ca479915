// The purchase condition's watch on the provider's end of purchase.
#include "monetisation/store/PurchaseCondition.h"

namespace bw {

// Completes the condition in one of two ways: a matching purchase end heard from the provider, or
// a check that finds the product already purchased. Start waits for the module's initialisation
// before Listen subscribes. Both ways set _completed, which nothing sets back, Reset included.
BW_REGISTER_BLOCK(ICondition, PurchaseCondition, BW_FRAMEWORK_NS ".InAppPurchases");

std::unique_ptr<IConditionController> PurchaseCondition::GetController() {
  return std::make_unique<PurchaseConditionController>(*this);
}

bool PurchaseConditionController::Start() {
  InAppPurchasesModule* module = _condition.Module();
  if (!module) return _completed;
  module->WhenInitialized(*this, _initWatch, [this] { Listen(); });
  return _completed;
}

void PurchaseConditionController::Listen() {
  InAppPurchasesModule* module = _condition.Module();
  IInAppPurchasesProvider* provider = module ? module->Controller() : nullptr;
  if (!provider) return;
  _endWatch.Remove();
  _endWatch = provider->OnInAppPurchaseEnd.Subscribe(*this, [this](const InAppPurchaseResult* r) { OnEnd(r); });
}

bool PurchaseConditionController::Check() {
  if (_completed) return true;
  InAppPurchasesModule* module = _condition.Module();
  IInAppPurchasesProvider* provider = module ? module->Controller() : nullptr;
  if (_condition.UseProductId() && provider && provider->IsProductPurchased(_condition.ProductId())) {
    _completed = true;
    // A listener may destroy this controller during the raise, so this returns a literal instead
    // of reading a member.
    if (!RaiseAndSurvive(OnComplete)) return true;
  }
  return _completed;
}

void PurchaseConditionController::OnEnd(const InAppPurchaseResult* result) {
  // A failed purchase leaves the watch in place, so a later one can still complete the condition.
  if (!result || !result->IsSuccess()) return;
  if (_condition.UseProductId() && result->TransactionName() != _condition.ProductId() &&
      result->ProductId() != _condition.ProductId())
    return;
  // Dropped before the raises, so a further purchase cannot complete it twice.
  _endWatch.Remove();
  _completed = true;
  if (!RaiseAndSurvive(OnProgress)) return;
  (void)RaiseAndSurvive(OnComplete);
}

void PurchaseConditionController::Stop() {
  _initWatch.Remove();
  _endWatch.Remove();
}

void PurchaseConditionController::Dispose() {
  // The destructor calls this again after an explicit Dispose.
  if (_disposed) return;
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

}  // namespace bw

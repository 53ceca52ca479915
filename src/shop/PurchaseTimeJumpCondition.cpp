// Counting the shop's time-jump purchases from the moment the condition starts, or from a restored progress.
#include "shop/PurchaseTimeJumpCondition.h"

#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

// Turns the shop's time-jump purchases into progress towards a needed count. The condition holds
// the configuration and makes controllers, either fresh with the equation's count or restored with
// a given count and progress. A controller subscribes in Start, adds one for each matching
// purchase and completes through Check, which raises OnComplete once until Reset.
BW_REGISTER_BLOCK(ICondition, PurchaseTimeJumpCondition, BW_GAME_NS);

namespace {
double Needed(const PurchaseTimeJumpCondition& condition) {
  // Without an equation the count is 0, so the first Check completes at once: a progress of 0 is
  // not below 0.
  return condition.TimeJumpsNeededEquation() ? condition.TimeJumpsNeededEquation()->Calc({}) : 0;
}
}  // namespace

void PurchaseTimeJumpCondition::Describe(Fields& fields) {
  // A key the shop does not sell leaves the condition counting every time jump.
  DescribeShopTimeJump(fields, _shopModule, _timeJump);
  BlockFields f(fields);
  f("_timeJumpsNeededEquation", "timeJumpsNeededEquation", _timeJumpsNeededEquation);
}

std::unique_ptr<IConditionController> PurchaseTimeJumpCondition::GetController() {
  return std::make_unique<PurchaseTimeJumpConditionController>(*this, Needed(*this), 0);
}

std::unique_ptr<IConditionController> PurchaseTimeJumpCondition::GetController(double completeValue, double progress) {
  return std::make_unique<PurchaseTimeJumpConditionController>(*this, completeValue, progress);
}

PurchaseTimeJumpConditionController::PurchaseTimeJumpConditionController(PurchaseTimeJumpCondition& condition,
                                                                         double completeValue, double progress)
    : _condition(condition), _completeValue(completeValue), _progress(progress) {}

bool PurchaseTimeJumpConditionController::Start() {
  ShopModule* shop = _condition.GetShopModule();
  if (ShopController* controller = shop ? shop->Controller() : nullptr) {
    // Removing the old subscription first keeps a second Start from counting each purchase twice.
    _purchaseWatch.Remove();
    _purchaseWatch = controller->OnPurchaseTimeJump.Subscribe(*this, [this](TimeJump& t) { OnPurchase(t); });
  }
  // A restored progress may already be enough, so completion does not wait for another purchase.
  return Check();
}

void PurchaseTimeJumpConditionController::OnPurchase(TimeJump& timeJump) {
  // Compared by address: with a wanted time jump set, purchases of the others leave the progress
  // alone.
  if (TimeJump* wanted = _condition.GetTimeJump(); wanted && wanted != &timeJump) return;
  _progress += 1;
  // Listeners hear the progress before completion. With 3 needed, the third purchase raises
  // OnProgress, then OnComplete. A false result ends the handler before Check.
  if (!RaiseAndSurvive(OnProgress)) return;
  Check();
}

bool PurchaseTimeJumpConditionController::Check() {
  if (_completed) return true;
  if (_progress < _completeValue) return false;
  // Set before the event, so a listener that calls Check again gets true and does not raise
  // OnComplete twice.
  _completed = true;
  (void)RaiseAndSurvive(OnComplete);
  return _completed;
}

// Works the count out anew, replacing a restored one. The subscription is left as it was, so a
// started controller goes on counting from 0.
void PurchaseTimeJumpConditionController::Reset() {
  _completed = false;
  _completeValue = Needed(_condition);
  _progress = 0;
}

void PurchaseTimeJumpConditionController::Dispose() {
  // The destructor calls this too, so a controller already disposed of does nothing here.
  if (_disposed) return;
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

OperationPtr PurchaseTimeJumpConditionController::SetMissionIcon(Image& image) {
  ShopModule* shop = _condition.GetShopModule();
  Engine* engine = shop ? shop->GetEngine() : nullptr;
  if (!engine) return AssetLoadOperation::Failed("PurchaseTimeJumpsIcon");
  return engine->Service<AssetsHelper>().SetSprite(*this, "PurchaseTimeJumpsIcon", &image,
                                                   SetSpriteDisableMode::WholeObject);
}

}  // namespace bw

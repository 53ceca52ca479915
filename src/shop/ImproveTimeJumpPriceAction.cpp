// The time jump's cheaper price: the reduction grows by the factor, at most to free.
#include "shop/ImproveTimeJumpPriceAction.h"

#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"

namespace bw {

BW_REGISTER_BLOCK(IAction, ImproveTimeJumpPriceAction, BW_GAME_NS);

void ImproveTimeJumpPriceAction::Describe(Fields& fields) {
  // A key the shop does not sell leaves the action without a jump to make cheaper.
  DescribeShopTimeJump(fields, _shopModule, _timeJump);
  BlockFields f(fields);
  f("_improveFactorSubstract", "improveFactorSubstract", _improveFactorSubstract);
}

std::unique_ptr<IActionController> ImproveTimeJumpPriceAction::GetController() {
  return std::make_unique<ImproveTimeJumpPriceActionController>(*this);
}

bool ImproveTimeJumpPriceActionController::Execute(const std::vector<double>&) {
  TimeJump* timeJump = _action.GetTimeJump();
  CurrencyPrice* price = timeJump ? timeJump->Price() : nullptr;
  if (!price) {
    Log::Warn("Shop", "a time jump price action has no time jump to make cheaper");
    return false;
  }
  price->ImprovePriceMultiplier(_action.ImproveFactorSubstract());
  return true;
}

}  // namespace bw

// The style is the collect currency's of the reward's production module; the value is what the jump would pay now.
#include "production/actions/TimeJumpRewardViewModel.h"

#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/actions/ProductionRewards.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Answers the reward popup's questions about a time jump from the live reward controller: currency
// style, icon key and amount. Each override first casts the generic controller to the time jump
// kind. The style is reached through the reward's generators module, the icon prefers the reward's
// own view key, and the amount is calculated anew on each call.
BW_REGISTER_TYPE(IRewardViewModel, TimeJumpRewardViewModel, "TimeJumpRewardViewModel");

[[maybe_unused]] static const bool kTimeJumpName =
    ViewModelTypeNames::Register<TimeJumpRewardController>("TimeJumpRewardController");

namespace {
TimeJumpRewardController& AsTimeJump(IRewardController& reward) {
  return dynamic_cast<TimeJumpRewardController&>(reward);  // another kind is an invalid cast
}
// A gap at any link, from module to settings to currency to model, gives null, so callers must
// cope with no style.
CurrencyStyle* StyleOf(TimeJumpRewardController& jump) {
  MergeableGeneratorsModule* module = jump.Reward().GeneratorsModule();
  auto* settings = module ? module->Settings() : nullptr;
  CurrencyController* currency = settings ? settings->CollectCurrency() : nullptr;
  return currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
}
}  // namespace

CurrencyStyle* TimeJumpRewardViewModel::StyleOf(IRewardController& reward) { return bw::StyleOf(AsTimeJump(reward)); }

std::string TimeJumpRewardViewModel::GetSelectedRewardIconKey(IRewardController& reward) {
  auto& jump = AsTimeJump(reward);
  // The reward's own key wins over the currency: "Jump" gives "JumpIcon". With neither key nor
  // style the result is an empty string.
  if (!jump.Reward()._viewKey.empty()) return jump.Reward()._viewKey + "Icon";
  auto* style = StyleOf(reward);
  return style ? style->Icon() : std::string();
}

double TimeJumpRewardViewModel::GetAmount(IRewardController& reward) { return AsTimeJump(reward).CalcRewardValue(); }

}  // namespace bw

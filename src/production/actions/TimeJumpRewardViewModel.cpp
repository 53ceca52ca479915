// The style is the collect currency's of the reward's production module; the value is what the jump would pay now.
#include "production/actions/TimeJumpRewardViewModel.h"

#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/actions/ProductionRewards.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

BW_REGISTER_TYPE(IRewardViewModel, TimeJumpRewardViewModel, "TimeJumpRewardViewModel");

[[maybe_unused]] static const bool kTimeJumpName =
    ViewModelTypeNames::Register<TimeJumpRewardController>("TimeJumpRewardController");

namespace {
TimeJumpRewardController& AsTimeJump(IRewardController& reward) {
  return dynamic_cast<TimeJumpRewardController&>(reward);  // another kind is an invalid cast
}
CurrencyStyle* StyleOf(TimeJumpRewardController& jump) {
  MergeableGeneratorsModule* module = jump.Reward().GeneratorsModule();
  auto* settings = module ? module->Settings() : nullptr;
  CurrencyController* currency = settings ? settings->CollectCurrency() : nullptr;
  return currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
}
}  // namespace

std::string TimeJumpRewardViewModel::GetTitleKey(IRewardController& reward) {
  auto* style = StyleOf(AsTimeJump(reward));
  return style ? style->NameKey() : std::string();
}

std::string TimeJumpRewardViewModel::GetSelectedRewardIconKey(IRewardController& reward) {
  auto& jump = AsTimeJump(reward);
  if (!jump.Reward()._viewKey.empty()) return jump.Reward()._viewKey + "Icon";
  auto* style = StyleOf(jump);
  return style ? style->Icon() : std::string();
}

std::string TimeJumpRewardViewModel::GetDescription(IRewardController& reward) {
  return BigNumbersHelper::FormatWithSuffix(AsTimeJump(reward).CalcRewardValue());
}

double TimeJumpRewardViewModel::GetAmount(IRewardController& reward) { return AsTimeJump(reward).CalcRewardValue(); }

std::string TimeJumpRewardViewModel::GetFormattedAmountText(IRewardController& reward) {
  auto& jump = AsTimeJump(reward);
  auto* style = StyleOf(jump);
  return style ? style->FormatCurrency(jump.CalcRewardValue()) : GetDescription(reward);
}

Color TimeJumpRewardViewModel::GetColor(IRewardController& reward) {
  auto* style = StyleOf(AsTimeJump(reward));
  return style ? style->DarkColor() : Color{0, 0, 0, 1};
}

}  // namespace bw

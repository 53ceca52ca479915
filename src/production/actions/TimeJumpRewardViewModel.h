// TimeJumpRewardViewModel: how the reward popup shows a time jump: the coins that the restaurant would make in its
// time, in the looks of the currency that it collects.
#pragma once
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class TimeJumpRewardViewModel : public CurrencyStyledRewardViewModel {
 public:
  std::string GetSelectedRewardIconKey(IRewardController& reward) override;
  double GetAmount(IRewardController& reward) override;

 protected:
  CurrencyStyle* StyleOf(IRewardController& reward) override;
};

}  // namespace bw

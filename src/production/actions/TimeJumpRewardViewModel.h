// TimeJumpRewardViewModel: how the reward popup shows a time jump: the coins that the restaurant would make in its
// time, in the looks of the currency that it collects.
#pragma once
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

namespace bw {

class TimeJumpRewardViewModel : public IRewardViewModel {
 public:
  void Describe(Fields& fields) override {
    fields("_iconDisplayKey", _iconDisplayKey);
    fields("_panelKey", _panelKey);
  }
  std::string GetTitleKey(IRewardController& reward) override;
  std::string GetPreviewIconKey(IRewardController& reward) override { return GetSelectedRewardIconKey(reward); }
  std::string GetSelectedRewardIconKey(IRewardController& reward) override;
  std::string GetDescription(IRewardController& reward) override;
  double GetAmount(IRewardController& reward) override;
  std::string GetAmountText(IRewardController& reward) override { return GetDescription(reward); }
  std::string GetFormattedAmountText(IRewardController& reward) override;
  Color GetColor(IRewardController& reward) override;
  std::string GetIconDisplayKey(IRewardController&) override { return _iconDisplayKey; }
  std::string GetPanelKey(IRewardController&) override { return _panelKey; }

 private:
  std::string _iconDisplayKey;
  std::string _panelKey;
};

}  // namespace bw

// The premium reward of a tier: its lock stays over it until the pass is bought, and a tap without the pass opens
// the pass offer.
#pragma once
#include "seasons/view/SeasonRewardPanel.h"

namespace bw {

class PremiumSeasonRewardPanel : public SeasonRewardPanel {
 public:
  void Describe(Fields& f) override;
  void SetSeasonPass();
  void LockHideAnimation();
  void Redeem() override;
  void ShowActionFailed() override;
  void Dispose() override;

 private:
  void OpenPassOffer();
  Ref<Object> _lock;
  float _lockHideTime = 0.3f;
};

}  // namespace bw

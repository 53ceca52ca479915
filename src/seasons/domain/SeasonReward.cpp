// Highlighting and claiming the track's rewards, and a tier relaying its rewards' claims.
#include "seasons/domain/SeasonReward.h"

#include <stdexcept>

#include "seasons/domain/SeasonPass.h"

namespace bw {

SeasonReward::SeasonReward(std::unique_ptr<IRewardController> rewardController, bool claimed, bool highlighted)
    : _rewardController(std::move(rewardController)), _claimed(claimed), _hightlighted(highlighted) {
  if (claimed && highlighted) throw std::invalid_argument("");
}

void SeasonReward::Highlight() {
  if (_hightlighted || _claimed) return;
  _hightlighted = true;
  OnHighlight.Raise();
}

bool SeasonReward::Claim() {
  if (!CanClaim()) return false;
  if (_rewardController) _rewardController->Take();
  _claimed = true;
  _hightlighted = false;
  OnClaim.Raise();
  return true;
}

void SeasonReward::Dispose() {
  OnClaim.Clear();
  OnHighlight.Clear();
  _rewardController.reset();
  _claimed = false;
  _hightlighted = false;
}

PremiumSeasonReward::PremiumSeasonReward(std::unique_ptr<IRewardController> rewardController, bool claimed,
                                         bool highlighted, SeasonPass& seasonPass)
    : SeasonReward(std::move(rewardController), claimed, highlighted), _seasonPass(&seasonPass) {}

bool PremiumSeasonReward::CanClaim() const { return _seasonPass->Obtained() && SeasonReward::CanClaim(); }

SeasonRewardTier::SeasonRewardTier(std::unique_ptr<PremiumSeasonReward> premium, std::unique_ptr<SeasonReward> free,
                                   bool highlighted, int id)
    : _premiumReward(std::move(premium)), _freeReward(std::move(free)), _highlighted(highlighted), _id(id) {
  if (!_premiumReward->Claimed())
    _premiumReward->OnClaim.Subscribe(*this, [this] { OnClaimPremiumReward.Raise(*this, *_premiumReward); });
  if (!_freeReward->Claimed())
    _freeReward->OnClaim.Subscribe(*this, [this] { OnClaimFreeReward.Raise(*this, *_freeReward); });
}

void SeasonRewardTier::SetRewardsRedeemable() {
  _highlighted = true;
  TrySetRewardsRedeemable();
}

void SeasonRewardTier::TrySetRewardsRedeemable() {
  if (!_highlighted) return;
  _premiumReward->Highlight();
  _freeReward->Highlight();
  OnHighlight.Raise();
}

void SeasonRewardTier::Dispose() {
  _premiumReward->Dispose();
  _freeReward->Dispose();
  _highlighted = false;
}

}  // namespace bw

// A tier of the season's track and its two rewards. A reward is highlighted once its tier is available and
// claimed once taken, never both; the premium one also needs the pass.
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "primitives/holders/Blocks.h"
#include "seasons/domain/SeasonEventStateData.h"

namespace bw {

class SeasonPass;

class SeasonReward : public Owner {
 public:
  // Throws std::invalid_argument for a reward both claimed and highlighted.
  SeasonReward(std::unique_ptr<IRewardController> rewardController, bool claimed, bool highlighted);
  Event<> OnClaim;
  Event<> OnHighlight;

  IRewardController* RewardController() const { return _rewardController.get(); }
  // For the reward popup, which presents what Claim already granted.
  const std::shared_ptr<IRewardController>& SharedRewardController() const { return _rewardController; }
  bool Claimed() const { return _claimed; }
  bool Hightlighted() const { return _hightlighted; }
  virtual bool CanClaim() const { return _hightlighted && !_claimed; }
  void Highlight();
  // Grants the reward; false, granting nothing, when it cannot be claimed.
  bool Claim();
  SeasonRewardStateData GetStateData() const { return SeasonRewardStateData(_claimed); }
  void Dispose();

 private:
  std::shared_ptr<IRewardController> _rewardController;
  bool _claimed = false;
  bool _hightlighted = false;
};

class PremiumSeasonReward : public SeasonReward {
 public:
  PremiumSeasonReward(std::unique_ptr<IRewardController> rewardController, bool claimed, bool highlighted,
                      SeasonPass& seasonPass);
  bool CanClaim() const override;

 private:
  SeasonPass* _seasonPass;
};

class SeasonRewardTier : public Owner {
 public:
  SeasonRewardTier(std::unique_ptr<PremiumSeasonReward> premium, std::unique_ptr<SeasonReward> free, bool highlighted,
                   int id);
  Event<> OnHighlight;
  Event<SeasonRewardTier&, SeasonReward&> OnClaimPremiumReward;
  Event<SeasonRewardTier&, SeasonReward&> OnClaimFreeReward;

  SeasonReward& PremiumReward() const { return *_premiumReward; }
  SeasonReward& FreeReward() const { return *_freeReward; }
  bool Highlighted() const { return _highlighted; }
  int Id() const { return _id; }
  void SetRewardsRedeemable();
  void TrySetRewardsRedeemable();
  SeasonRewardTierStateData GetStateData() const {
    return SeasonRewardTierStateData(_freeReward->GetStateData(), _premiumReward->GetStateData());
  }
  void Dispose();

 private:
  std::unique_ptr<PremiumSeasonReward> _premiumReward;
  std::unique_ptr<SeasonReward> _freeReward;
  bool _highlighted = false;
  int _id = 0;
};

}  // namespace bw

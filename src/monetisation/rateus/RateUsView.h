// RateUsView and RateUsScreen: the polite question whether the player likes the game, asked when rate-us allows
// it and no other popup is up, with the thank-you reward on the first prompt. The answer is taken once; a like or
// a dislike opens its follow-up after the question (and its reward) have gone.
#pragma once
#include <vector>

#include "engine/text/Text.h"
#include "monetisation/rateus/RateUsFollowUps.h"
#include "presentation/reward/RewardView.h"
#include "presentation/tooltip/Header.h"

namespace bw {

class RateUsView;

class RateUsScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(RateUsView& context);
  bool Show() override;
  bool Back() override;
  void ShowLikeScreen();
  void ShowDislikeScreen();
  void TryShowRewardAndHide();
  bool Rewarded() const { return _rewarded; }
  bool Answered() const { return _answered; }

 protected:
  void OnHideAnimationEnd() override;
  void OnDestroy() override;

 private:
  void ShowReward(std::unique_ptr<IRewardController> reward);
  std::vector<Ref<Text>> _rewardTexts;
  Handle<RateUsView> _context;
  bool _rewarded = false;
  bool _answered = false;
  std::vector<bool> _previousLinksToStoreStates;
  bool _previousShowingElements = true;
  Subscription _followUp, _rewardHidden;
};

class RateUsView : public View<RateUsScreen> {
 public:
  void Describe(Fields& f) override;
  std::string AssetKey() const override;
  void Show();
  RateUsModule* GetRateUsModule() const { return _rateUsModule.Get(); }
  RateUsLikeView* GetRateUsLikeView() const { return _rateUsLikeView.Get(); }
  RateUsDislikeView* GetRateUsDislikeView() const { return _rateUsDislikeView.Get(); }
  Header* GetHeader() const { return _header.Get(); }
  RewardView* GetRewardView() const { return _rewardView.Get(); }
  bool ShouldShow() const { return _shouldShow; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void InitializeScreen(RateUsScreen& screen) override;

 private:
  void Initialize();
  void CanShow();
  bool Allowed() const;
  std::string _rewardedAssetKey, _nonRewardedAssetKey;
  AssetRef<RateUsModule> _rateUsModule;
  Ref<RateUsLikeView> _rateUsLikeView;
  Ref<RateUsDislikeView> _rateUsDislikeView;
  Ref<Header> _header;
  Ref<RewardView> _rewardView;
  bool _shouldShow = false;
  Subscription _initialize, _canShow, _hideEnd;
};

}  // namespace bw

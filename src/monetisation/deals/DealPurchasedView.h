// The popup after a deal was bought: its large picture and a line of thanks; closing it presents the rewards
// through the shared reward popup, or, for rewards it cannot present (time jumps), brings the HUD's counters to
// what was granted.
#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "monetisation/deals/Deal.h"
#include "presentation/reward/RewardView.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

class DealPurchasedScreen : public PopupScreen {
 public:
  void Describe(Fields& fields) override;
  bool Show(Deal& deal, std::shared_ptr<IRewardController> reward);
  using PopupScreen::Show;
  Deal* GetDeal() const { return _deal.Get(); }
  std::shared_ptr<IRewardController> TakeReward() { return std::move(_rewardController); }

 protected:
  void OnDestroy() override;
  // The thanks for a deal opens with the purchase's own cheer.
  void PlayOpenSound() override;

 private:
  Ref<Image> _dealIcon;
  Ref<LocalizedText> _titleTextLocalize;
  Ref<LocalizedText> _infoTextLocalize;
  Handle<Deal> _deal;
  std::shared_ptr<IRewardController> _rewardController;
  OperationPtr _iconLoad;
};

class DealPurchasedView : public View<DealPurchasedScreen> {
 public:
  void Describe(Fields& fields) override;
  RewardView* GetRewardView() const { return _rewardView.Get(); }
  // The parts content binds by path, for views built in code.
  void SetParts(EconomyModule* economy, RewardView* rewards) {
    _economyModule.Set(economy);
    _rewardView.Set(rewards);
  }
  void Show(Deal& deal, std::shared_ptr<IRewardController> reward);

 protected:
  void InitializeScreen(DealPurchasedScreen& screen) override;

 private:
  void CatchUpCounters();
  Ref<RewardView> _rewardView;
  AssetRef<EconomyModule> _economyModule;
};

}  // namespace bw

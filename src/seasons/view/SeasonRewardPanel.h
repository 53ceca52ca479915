// One reward of a tier on the season's track: the reward's widget, its claim button and its three looks (locked,
// claimable, claimed). A tap on a locked reward says which tier it waits for.
#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/buttons/Button.h"
#include "presentation/reward/RewardPanel.h"

namespace bw {

class SeasonEventScreen;
class SeasonReward;
class SeasonEvent;

class SeasonRewardPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(SeasonEventScreen& screen, std::shared_ptr<SeasonEvent> season, SeasonReward& reward, int index);
  void SetHighlighted();
  void SetNotHighlighted();
  virtual void Redeem();
  virtual void ShowActionFailed();
  virtual void Dispose();
  RewardPanel* GetRewardPanel() const { return _rewardPanel.Get(); }
  presentation::Button* GetButton() const { return _button.Get(); }

 protected:
  void OnDestroy() override { Dispose(); }
  bool Claimable() const;
  void ClaimAndPresent();
  void ShowSkipTierInfo();
  SeasonReward* Reward() const;

  Ref<Object> _rewardSlot;
  Ref<presentation::Button> _button;
  Ref<Image> _background;
  Ref<Object> _redeemableEffect;
  Ref<Object> _redeemedPanel;
  // The slot is a cream panel, so the reward's words are set in ink.
  bool _onCream = false;
  Color _highlightedColor{1, 1, 1, 1}, _nonHighlightedColor{0.8f, 0.76f, 0.7f, 1};

  Handle<SeasonEventScreen> _screen;
  std::shared_ptr<SeasonEvent> _season;
  SeasonReward* _seasonReward = nullptr;
  int _index = 0;
  bool _highlighted = false;
  Handle<RewardPanel> _rewardPanel;
  OperationPtr _load;
  Subscription _claimed;

 private:
  void SetState(bool reached);
};

}  // namespace bw

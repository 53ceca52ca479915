// SeasonEventPassRewardPanel: one kind of the pass's rewards in its list: the reward's own icon display and the
// summed amount with its name.
#pragma once
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "managers/ManagerInfoView.h"
#include "presentation/reward/RewardPanel.h"

namespace bw {

class ISeasonEventPassRewardData;

class SeasonEventPassRewardPanel : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void Setup(ISeasonEventPassRewardData& seasonEventPassRewardData, ManagerInfoView* managerInfoView);
  void Dispose();
  const Text* Description() const { return _description.Get(); }

 protected:
  void OnDestroy() override { Dispose(); }

  Ref<Object> _rewardSlot;
  Ref<Text> _description;
  IRewardController* _rewardController = nullptr;
  Handle<ManagerInfoView> _managerInfoView;
  Handle<RewardIconDisplay> _rewardIconDisplay;
  OperationPtr _load;
};

}  // namespace bw

// The exclusive manager's card, opened from the pass's list.
#include "seasons/view/SeasonEventPassManagerRewardPanel.h"

#include "managers/GeneratorManagersController.h"
#include "managers/ManagerInfoView.h"
#include "managers/ManagerTokensReward.h"

namespace bw {

BW_COMPONENT(SeasonEventPassManagerRewardPanel, "SeasonEventPassManagerRewardPanel");

void SeasonEventPassManagerRewardPanel::Describe(Fields& f) {
  SeasonEventPassRewardPanel::Describe(f);
  f.Action("OnClick", [this] { OnClick(); });
}

void SeasonEventPassManagerRewardPanel::OnClick() {
  auto* tokens = dynamic_cast<ManagerTokensRewardController*>(_rewardController);
  auto* view = _managerInfoView.Get();
  if (!tokens || !view || tokens->RewardAmounts.empty()) return;
  auto* module = tokens->ManagersModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  if (auto* manager = controller ? controller->GetManager(tokens->RewardAmounts.front().Manager()) : nullptr)
    view->Show(*manager);
}

}  // namespace bw

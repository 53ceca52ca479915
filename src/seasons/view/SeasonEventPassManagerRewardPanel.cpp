// The exclusive manager's card, opened from the pass's list.
#include "seasons/view/SeasonEventPassManagerRewardPanel.h"

#include <memory>

#include "managers/GeneratorManagersController.h"
#include "managers/ManagerInfoView.h"
#include "managers/ManagerTokensReward.h"
#include "seasons/view/SeasonPassView.h"

namespace bw {

BW_COMPONENT(SeasonEventPassManagerRewardPanel, "SeasonEventPassManagerRewardPanel");

void SeasonEventPassManagerRewardPanel::Describe(Fields& f) {
  SeasonEventPassRewardPanel::Describe(f);
  f.Action("OnClick", [this] { OnClick(); });
}

namespace {
// The managers' screens stand under the season's in the HUD; while the card opened from here is up, they stand just
// above, so the card and what it opens are seen, and go back to their place when it closes.
void RaiseManagersOverSeasons(ManagerInfoView& view, Object& panel) {
  Object* managers = view.GetObject().Parent();
  Object* seasons = nullptr;
  for (Object* at = panel.Parent(); at && !seasons; at = at->Parent())
    if (at->GetComponent<SeasonPassView>()) seasons = at->Parent();
  if (!managers || !seasons || managers->Parent() != seasons->Parent()) return;
  const size_t home = managers->SiblingIndex();
  if (home > seasons->SiblingIndex()) return;
  managers->SetSiblingIndex(seasons->SiblingIndex());
  auto once = std::make_shared<Subscription>();
  *once = view.OnHide.Subscribe(view, [managers = Handle<Object>(managers), home, once] {
    if (auto* object = managers.Get()) object->SetSiblingIndex(home);
    once->Remove();
  });
}
}  // namespace

void SeasonEventPassManagerRewardPanel::OnClick() {
  auto* tokens = dynamic_cast<ManagerTokensRewardController*>(_rewardController);
  auto* view = _managerInfoView.Get();
  if (!tokens || !view || tokens->RewardAmounts.empty()) return;
  auto* module = tokens->ManagersModule.Get();
  auto* controller = module ? module->Controller() : nullptr;
  auto* manager = controller ? controller->GetManager(tokens->RewardAmounts.front().Manager()) : nullptr;
  if (!manager) return;
  RaiseManagersOverSeasons(*view, GetObject());
  view->Show(*manager);
}

}  // namespace bw

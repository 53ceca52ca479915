// A pass reward's icon, drawn by the reward's own display, and its line of text.
#include "seasons/view/SeasonEventPassRewardPanel.h"

#include "engine/text/Localization.h"
#include "seasons/view/SeasonEventPassRewardsPopup.h"

namespace bw {

// Fills one row of the rewards list: the text is written at once, while the icon's display is
// loaded, then stored and set up when it arrives. Dispose ends that load or gives back the display
// it brought.
BW_COMPONENT(SeasonEventPassRewardPanel, "SeasonEventPassRewardPanel");

void SeasonEventPassRewardPanel::Describe(Fields& f) {
  f.Required("_rewardSlot", _rewardSlot);
  f.Required("_description", _description);
}

void SeasonEventPassRewardPanel::Setup(ISeasonEventPassRewardData& data, ManagerInfoView* managerInfoView) {
  _managerInfoView.Reset(managerInfoView);
  // Borrowed, not owned: the controller must outlive the panel, since the icon's callback uses it
  // too.
  _rewardController = &data.Controller();
  _description->SetText(data.Text(GetEngine().Service<Localization>()));
  IRewardController& controller = data.Controller();
  IRewardViewModel& viewModel = data.ViewModel();
  Object* slot = _rewardSlot.Get();
  _load = GetEngine().Service<AssetsHelper>().Instantiate<RewardIconDisplay>(
      *this, viewModel.GetIconDisplayKey(controller), slot,
      [this, &controller, &viewModel, slot](RewardIconDisplay* display) {
        if (!display) return;
        _rewardIconDisplay.Reset(display);
        display->Setup(controller, viewModel, slot);
      });
}

void SeasonEventPassRewardPanel::Dispose() {
  // Cancelled while pending, because the callback holds this panel.
  if (_load && !_load->Completed()) _load->Cancel();
  _load.reset();
  if (auto* display = _rewardIconDisplay.Get()) {
    display->Dispose();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&display->GetObject());
  }
  // With both handles cleared, a second Dispose, such as the one from OnDestroy, finds nothing to
  // release.
  _rewardIconDisplay.Reset();
}

}  // namespace bw

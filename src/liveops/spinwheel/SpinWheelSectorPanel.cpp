// A sector's amount at once and its icon once it arrives; a panel gone by then drops the icon.
#include "liveops/spinwheel/SpinWheelSectorPanel.h"

namespace bw {

// Shows one reward as an amount plus either a plain sprite or an instantiated icon widget,
// depending on whether the view model names a display key. Setup starts from Dispose, so a panel
// can be set up again, and WriteNumbers can refresh the amount alone.
BW_COMPONENT(SpinWheelSectorPanel, "SpinWheelSectorPanel");

void SpinWheelSectorPanel::Setup(SpinWheelSector& sector) {
  Dispose();
  auto* reward = sector.Reward();
  auto* stylesheet = _rewardViewModelStylesheet.Get();
  if (!reward || !stylesheet) return;
  // Must precede WriteNumbers, which writes nothing without it. It also keeps the raw reward
  // pointer captured by the load below valid.
  _reward = sector.SharedReward();
  auto& viewModel = stylesheet->GetViewModel(*reward);
  WriteNumbers();
  auto& helper = GetEngine().Service<AssetsHelper>();
  const std::string display = viewModel.GetIconDisplayKey(*reward);
  if (display.empty()) {
    if (_icon) _iconLoad = helper.SetSprite(*this, viewModel.GetPreviewIconKey(*reward), _icon.Get());
    return;
  }
  if (_icon) _icon->GetObject().SetActive(false);
  Object* slot = _iconDisplaySlot ? _iconDisplaySlot.Get() : &GetObject();
  IRewardViewModel* model = &viewModel;
  _iconLoad =
      helper.Instantiate<RewardIconDisplay>(*this, display, slot, [this, reward, model, slot](RewardIconDisplay* icon) {
        _iconLoad.reset();
        if (!icon) return;
        icon->Setup(*reward, *model, slot);
        _rewardIconDisplay.Reset(icon);
      });
}

void SpinWheelSectorPanel::WriteNumbers() {
  if (_reward && _amountText)
    _amountText->SetText(_rewardViewModelStylesheet.Get()->GetViewModel(*_reward).GetAmountText(*_reward));
}

// Cancels the load as well as releasing a finished widget, and leaves all three members empty for
// a repeated call.
void SpinWheelSectorPanel::Dispose() {
  _reward.reset();
  if (_iconLoad) _iconLoad->Cancel();
  _iconLoad.reset();
  if (auto* icon = _rewardIconDisplay.Get()) {
    icon->Dispose();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&icon->GetObject());
  }
  _rewardIconDisplay.Reset();
}

}  // namespace bw

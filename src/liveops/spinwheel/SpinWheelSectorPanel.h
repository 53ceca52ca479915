// One sector's slice on the wheel: its reward's amount and icon, from the reward's view model.
#pragma once
#include "engine/render/Image.h"
#include "engine/text/Text.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/format/INumberTexts.h"
#include "liveops/spinwheel/SpinWheelSet.h"
#include "presentation/reward/RewardPanel.h"

namespace bw {

class SpinWheelSectorPanel : public SerializedUiBehaviour, public INumberTexts {
 public:
  void Describe(Fields& f) override {
    f.Required("_rewardViewModelStylesheet", _rewardViewModelStylesheet);
    f("_amountText", _amountText);
    f("_iconDisplaySlot", _iconDisplaySlot);
    f("_icon", _icon);
  }
  void Setup(SpinWheelSector& sector);
  void Dispose();
  void WriteNumbers() override;
  RewardIconDisplay* IconDisplay() const { return _rewardIconDisplay.Get(); }

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  AssetRef<RewardViewModelStylesheet> _rewardViewModelStylesheet;
  Ref<Text> _amountText;
  Ref<Object> _iconDisplaySlot;
  // The reward's preview picture, for kinds whose view model names no icon widget (currencies).
  Ref<Image> _icon;
  Handle<RewardIconDisplay> _rewardIconDisplay;
  OperationPtr _iconLoad;
  // Shared with its sector, so the amount can be written again while the wheel shows.
  std::shared_ptr<IRewardController> _reward;
};

}  // namespace bw

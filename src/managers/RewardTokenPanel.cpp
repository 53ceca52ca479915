// The summary line's portrait load and its token text.
#include "managers/RewardTokenPanel.h"

#include <fmt/format.h>

#include "managers/GeneratorManagerModel.h"
#include "managers/ManagerTokensReward.h"

namespace bw {

BW_COMPONENT(RewardTokenPanel, "RewardTokenPanel");

void RewardTokenPanel::Describe(Fields& f) {
  f("_managerBackgroundPanels", _managerBackgroundPanels);
  f("_managerPicture", _managerPicture);
  f("_rewardTokensText", _rewardTokensText);
}

void RewardTokenPanel::Setup(const GeneratorManagerModel& manager, int amount, std::function<void()> onComplete) {
  // Runs before the new values go in: it releases the earlier load while _pictureLoad still names
  // it, and it nulls _manager, so calling it any later would wipe this set-up.
  Dispose();
  _manager = &manager;
  SetValue(amount);
  _pictureLoad = manager.SetPortraitIcon(*this, _managerPicture.Get());
  // This may run long after Setup has returned, so it holds the panel by handle; if the panel is
  // gone by then, onComplete is skipped.
  auto done = [self = Handle<RewardTokenPanel>(this), onComplete = std::move(onComplete)] {
    if (self && onComplete) onComplete();
  };
  if (_pictureLoad) {
    AssetsHelper::WaitForOperations(done, {_pictureLoad});
  } else {
    // With no load to wait for, onComplete runs before Setup returns.
    done();
  }
}

void RewardTokenPanel::Setup(const ManagerTokensRewardAmount& amount, std::function<void()> onComplete) {
  // A card without a manager leaves the panel as it was but still reports completion, so a caller
  // counting panels is not left waiting.
  if (!amount.Manager()) {
    if (onComplete) onComplete();
    return;
  }
  Setup(*amount.Manager(), amount.Amount(), std::move(onComplete));
}

void RewardTokenPanel::SetValue(int value) {
  if (_rewardTokensText) _rewardTokensText->SetText(fmt::format("+{}", value));
}

void RewardTokenPanel::Clear() {
  for (auto& image : _managerBackgroundPanels)
    if (image) image->SetSprite(nullptr);
  if (_managerPicture) _managerPicture->SetSprite(nullptr);
}

void RewardTokenPanel::Dispose() {
  // A portrait still on its way is cancelled, so it never lands on the next card shown here.
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_pictureLoad);
  _pictureLoad.reset();
  if (_managerPicture) _managerPicture->SetSprite(nullptr);
  _manager = nullptr;
}

}  // namespace bw

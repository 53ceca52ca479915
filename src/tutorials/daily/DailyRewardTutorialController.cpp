// The calendar tutorial's one arrow: beside the HUD button, over the take button while the calendar is open.
#include "tutorials/daily/DailyRewardTutorialController.h"

namespace bw {

BW_COMPONENT(DailyRewardTutorialController, "DailyRewardTutorialController");

void DailyRewardTutorialController::Describe(Fields& f) {
  f.Required("_dailyRewardModule", _dailyRewardModule);
  TutorialController::Describe(f);
  f.Required("_dailyRewardView", _dailyRewardView);
  f.Required("_dailyRewardButton", _dailyRewardButton);
}

void DailyRewardTutorialController::Initialize() {
  // The button stands near the screen's left edge: the arrow rests at its right, pointing left.
  _popupArrow.Start(View(), *this, _dailyRewardButton.Get(), TutorialArrow::ESide::Right, _dailyRewardView.Get(),
                    [](DailyRewardScreen& screen) { return screen.TakeButton(); });
  if (auto* ladder = _dailyRewardModule->Controller())
    _take = ladder->OnTakeReward.Subscribe(*this, [this](IRewardController&) { OnTakeReward(); });
}

void DailyRewardTutorialController::OnTakeReward() {
  _popupArrow.Remove();
  CompleteTutorial(false);
}

void DailyRewardTutorialController::Terminate() {
  TutorialController::Terminate();
  _popupArrow.Stop();
  _take.Remove();
}

}  // namespace bw

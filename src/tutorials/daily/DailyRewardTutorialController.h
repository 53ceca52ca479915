// DailyRewardTutorialController: points at the HUD's calendar button, follows the player into the calendar onto
// its take button and back, and ends once a day's reward is taken.
#pragma once
#include "liveops/daily/DailyRewardView.h"
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"
#include "tutorials/modules/TutorialController.h"
#include "tutorials/view/PopupArrow.h"

namespace bw {

class DailyRewardTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  TutorialArrow* Arrow() const { return _popupArrow.Arrow(); }

 protected:
  void Initialize() override;
  void Terminate() override;

 private:
  void OnTakeReward();

  AssetRef<TimerActionProgresiveRewardModule> _dailyRewardModule;
  Ref<DailyRewardView> _dailyRewardView;
  Ref<Object> _dailyRewardButton;
  PopupArrow _popupArrow;
  Subscription _take;
};

}  // namespace bw

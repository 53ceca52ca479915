// DailyRewardView: the scene-side half of the daily-reward calendar. It opens the screen on the stack, hides the
// HUD objects that would crowd it, and shows the tickets counter so ticket rewards have somewhere to fly.
#pragma once
#include <vector>

#include "liveops/daily/DailyRewardScreen.h"
#include "presentation/reward/RewardView.h"
#include "presentation/screens/View.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "presentation/tooltip/Header.h"
#include "primitives/timerrewards/TimerActionProgresiveRewardModule.h"

namespace bw {

class DailyRewardView : public View<DailyRewardScreen> {
 public:
  void Describe(Fields& f) override;
  void Show();
  void HideStart() override;
  void HideEnd() override;

  TimerActionProgresiveRewardModule* DailyRewardModule() const { return _dailyRewardModule.Get(); }
  ActionFailedTooltip* GetActionFailedTooltip() const { return _actionFailedTooltip.Get(); }
  RewardView* GetRewardView() const { return _rewardView.Get(); }
  Header* GetHeader() const { return _header.Get(); }
  void SetHeader(Header* header) { _header.Set(header); }
  const std::vector<Ref<Object>>& ObjectsToHide() const { return _objectsToDisable; }
  // Recorded at each show and forgotten at its end, so a HUD entry unlocked meanwhile comes back.
  const std::vector<bool>& PreviousObjectsToDisableActive() const { return _previousObjectsToDisableActive; }

 protected:
  void InitializeScreen(DailyRewardScreen& screen) override;

 private:
  void SaveState();

  AssetRef<TimerActionProgresiveRewardModule> _dailyRewardModule;
  Ref<RewardView> _rewardView;
  Ref<ActionFailedTooltip> _actionFailedTooltip;
  Ref<Header> _header;
  std::vector<Ref<Object>> _objectsToDisable;
  Ref<Object> _spinWheelTicketsPanel;
  std::vector<bool> _previousObjectsToDisableActive;
  bool _hasPreviousStates = false;
  bool _previousSpinWheelTicketPanelActive = false;
};

}  // namespace bw

// DailyRewardScreen: the daily-reward calendar, one day panel per reward of the ladder. The take button hands
// the day's reward to the reward popup; after the last day the calendar fades over to the next, larger cycle.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Graphic.h"
#include "engine/routines/Routine.h"
#include "engine/text/LocalizedText.h"
#include "engine/ui/Button.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/screens/PopupScreen.h"

namespace bw {

class DailyRewardPanel;
class DailyRewardView;
class IRewardController;
class TimerActionProgresiveRewardController;

class DailyRewardScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(DailyRewardView& context);
  bool Show() override;
  void Hide() override;
  void TakeReward();
  void ShowCannotTakeTooltip();
  void Dispose();
  bool GetCanTake() const;
  std::string GetRemainingTimeText() const;
  // A multiple reward shows its parts; any other reward is its own widget.
  static std::vector<IRewardController*> GetRewardPanelRewards(IRewardController* reward);
  void SetStroke(DailyRewardPanel& dailyRewardPanel);

  Button* TakeButton() const { return _takeButton.Get(); }
  const std::vector<Handle<DailyRewardPanel>>& Panels() const { return _dailyRewardPanels; }
  bool TakingReward() const { return _takingReward; }
  Object* Stroke() const { return _stroke.Get(); }

 protected:
  void Awake() override;
  void OnShowAnimationEnd() override;
  void OnDestroy() override { Dispose(); }

 private:
  TimerActionProgresiveRewardController* Ladder() const;
  void RefreshTakeButton();
  void BuildPanels();
  void LayoutPanels();
  void SetPanelState(int index);
  void OnCanTakeRewardChange();
  void OnRewardHidden();
  void StartNewCycle();
  void SetClosable(bool closable);
  void HideStroke();

  Ref<Object> _closeButton;
  Ref<Button> _takeButton;
  Ref<Object> _stroke;
  Ref<Object> _rewardPanelsArea;
  std::vector<std::string> _dailyRewardPanelKeys;
  float _panelSpacing = 20;
  float _panelSizeY = 300;
  Ref<Graphic> _fade;
  Ref<LocalizedText> _remainingTimeTextParams;
  Ref<Object> _takeRewardText;

  Handle<DailyRewardView> _context;
  std::vector<Handle<DailyRewardPanel>> _dailyRewardPanels;
  std::vector<OperationPtr> _dailyRewardPanelOperations;
  int _panelsArrived = 0;
  bool _takingReward = false;
  // The new-cycle fade holds the store links; whoever ends the screen gives them back.
  bool _holdsStoreLinks = false;
  std::vector<bool> _previousLinksToStoreStates;
  RoutineHandle _countdown;
  Subscription _canTake, _rewardHidden;
};

}  // namespace bw

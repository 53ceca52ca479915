// UpgradeItemPurchaseLevelTutorialController: teaches each line's first base-level upgrade: an arrow on the
// line's upgrade button, moved onto the popup's free-upgrade button while that line's popup is open; the
// first upgrade of a line removes it. Progress is read from the lines' base levels at start.
#pragma once
#include <vector>

#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/conditions/ActiveCondition.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "production/popups/MergeableGeneratorItemBaseLevelUpgradeView.h"
#include "tutorials/modules/TutorialController.h"

namespace bw {

class UpgradeItemPurchaseLevelTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  TutorialArrow* ArrowAt(size_t index) const { return index < _lines.size() ? _lines[index].arrow.Get() : nullptr; }
  TutorialArrow* ScreenArrow() const { return _screenArrow.Get(); }
  int TotalUpgrades() const { return _totalMerges; }

 protected:
  void Initialize() override;
  std::span<const EFirstTimeFlowStep> StepsOfCompleteTutorial() const override;
  void Terminate() override;

 private:
  struct LineState {
    ArrowRequest arrow;
    bool upgraded = false;
    Subscription upgrade, active;
  };
  MergeableGeneratorController* LineAt(size_t index) const;
  Button* UpgradeButtonAt(size_t index) const;
  bool TryCreatePanelArrow(size_t index);
  void CreateLineArrow(size_t index);
  void RemoveArrow(size_t index);
  void OnUpgradeButtonActive(ActiveCondition& condition);
  void OnPopupShow();
  void OnPopupHide();
  void OnUpgradeItemsBaseLevel(MergeableGeneratorController& line, int level);
  bool TryComplete();

  std::vector<Ref<MergeableGeneratorPanel>> _panels;
  Ref<MergeableGeneratorItemBaseLevelUpgradeView> _upgradeView;

  std::vector<LineState> _lines;
  Handle<TutorialArrow> _screenArrow;
  int _screenArrowLine = -1;
  int _totalMerges = 0;  // lines whose base level has been raised
  Subscription _show, _hide;
};

}  // namespace bw

// ManagerTutorialController: leads the first assignment of a manager on each line. An arrow sits on each line's
// manager corner; in the line's assignment popup it moves onto the first owned manager's assign button or, when
// none is owned, onto a chest the tutorial offers, and follows the manager the chest brings. The first three
// line groups assigned report the first-time-flow steps 16 to 18.
#pragma once
#include <string>
#include <vector>

#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerAssignView.h"
#include "managers/ManagerContentPack.h"
#include "managers/ManagerWorldPanel.h"
#include "primitives/conditions/ActiveCondition.h"
#include "tutorials/modules/BasicTutorial.h"
#include "tutorials/modules/TutorialController.h"

namespace bw {

class ManagerTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  // The arrow of each panel, in panel order; empty where the line needs none (yet).
  TutorialArrow* ArrowAt(size_t index) const { return index < _arrows.size() ? _arrows[index].arrow.Get() : nullptr; }
  TutorialArrow* ScreenArrow() const { return _screenArrow.Get(); }

 protected:
  void Initialize() override;
  std::span<const EFirstTimeFlowStep> StepsOfCompleteTutorial() const override;
  void Terminate() override;

 private:
  struct PanelState {
    ArrowRequest arrow;
    Subscription active;
  };

  ManagerTutorial* Module() const { return dynamic_cast<ManagerTutorial*>(Tutorial()); }
  GeneratorManagersController* Managers() const;
  static std::string GroupKey(const MergeableGeneratorModel* line);
  bool GroupDone(const std::string& key) const;
  int PanelOf(const MergeableGeneratorModel* line) const;
  void CountLinesAlreadyManaged();
  bool TryCreateArrow(size_t index);
  void RemoveArrow(size_t index);
  ManagerAssignPanel* FirstOwnedRow(ManagerAssignScreen& screen) const;
  void PutInScreen(TutorialArrow& arrow, Object& target, const MergeableGeneratorModel& line);
  bool TryComplete();

  void OnPanelActive(ActiveCondition& condition);
  void OnPopupShow();
  void OnPopupHide();
  void OnManagerLevelUp(GeneratorManagerController& manager, int level);
  void OnManagerAssigned(GeneratorManagerController& manager, MergeableGeneratorModel* line);

  std::vector<Ref<ManagerWorldPanel>> _panels;
  std::vector<AssetRef<ManagerContentPack>> _orderedContentPacks;
  Ref<ManagerAssignView> _managerAssignView;
  AssetRef<GeneratorManagersModule> _managersModule;

  std::vector<PanelState> _arrows;
  Handle<TutorialArrow> _screenArrow;
  int _screenArrowIndex = -1;
  Subscription _shown, _hide, _assigned, _levelUp;
};

}  // namespace bw

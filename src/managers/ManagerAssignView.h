// The assignment screen of one line: every manager of the line's group, owned ones first, the one serving the
// line in its own slot; and its scene-side view, which holds what the screen needs of the scene.
#pragma once
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "engine/ui/LayoutGroup.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"
#include "managers/GeneratorManagersModule.h"

namespace bw {

class GeneratorManagerController;
class ManagerAssignPanel;
class ManagerAssignView;
class ManagerInfoView;
class MergeableGeneratorController;
class MergeableGeneratorModel;

// Where the shop's content-pack offer plugs into the screen; the screen runs without one.
class IManagerContentPackOffer {
 public:
  virtual ~IManagerContentPackOffer() = default;
  virtual void SetRandom() = 0;
};

class ManagerAssignScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(ManagerAssignView& context) { _context.Reset(&context); }
  // Refused, changing nothing, while the screen is visible.
  bool Show(MergeableGeneratorController& line);
  bool Show() override;
  void Sync();
  void Unsync();
  MergeableGeneratorController* GetMergeableGeneratorController() const { return _mergeableGeneratorController.Get(); }
  const std::vector<Handle<ManagerAssignPanel>>& ManagerAssignPanels() const { return _orderedManagerAssignPanels; }
  bool AllRowsCreated() const { return _panelsCreated == _orderedManagerControllers.size(); }

 protected:
  void OnShowAnimationEnd() override { TryRaiseShow(); }
  void OnDestroy() override;

 private:
  void SetupFor(MergeableGeneratorController& line);
  void SetOrderedManagers();
  void UpdateOrderInChildren();
  void PlaceInAssignedSlot(ManagerAssignPanel& row);
  void OnAssignedChange(GeneratorManagerController& manager, MergeableGeneratorModel* line);
  void OnLevelUp(GeneratorManagerController& manager, int level);
  void TryRaiseShow();
  GeneratorManagersController* Managers() const;

  Ref<Object> _contentParent;
  Ref<Object> _assignedPanel;
  Ref<Object> _nonAssignedPanel;
  Ref<Text> _titleText;
  std::string _managerAssignPanelKey = "ManagerAssignPanel";

  Handle<ManagerAssignView> _context;
  std::vector<Handle<GeneratorManagerController>> _orderedManagerControllers;
  std::vector<Handle<ManagerAssignPanel>> _orderedManagerAssignPanels;
  Handle<MergeableGeneratorController> _mergeableGeneratorController;
  Handle<ManagerAssignPanel> _currentAssignedPanel;
  size_t _panelsCreated = 0;
  bool _onShowCalled = false;
  std::vector<OperationPtr> _rowLoads;
  Subscription _assigned, _levelUp;
};

class ManagerAssignView : public View<ManagerAssignScreen> {
 public:
  void Describe(Fields& f) override;
  void Show(MergeableGeneratorController& line);
  GeneratorManagersModule* ManagersModule() const { return _generatorManagersModule.Get(); }
  ManagerInfoView* GetManagerInfoView() const { return _managerInfoView.Get(); }
  // Raised when the list is complete and visible; the tutorial waits for it.
  Event<> OnListShown;

 protected:
  void InitializeScreen(ManagerAssignScreen& screen) override;

 private:
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  Ref<ManagerInfoView> _managerInfoView;
};

}  // namespace bw

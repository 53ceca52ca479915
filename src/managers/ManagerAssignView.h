// The assignment screen of one line: every manager of the line's group, owned ones first, the one serving the
// line in its own slot; and its scene-side view, which holds what the screen needs of the scene.
#pragma once
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/assets/RequestPacer.h"
#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerContentPackOffer.h"
#include "presentation/screens/PopupScreen.h"
#include "presentation/screens/View.h"

namespace bw {

class ActionFailedTooltip;
class AdView;
class ConfirmPurchaseView;
class GeneratorManagerController;
class ManagerAssignPanel;
class ManagerContentPackOfferwall;
class ManagerAssignView;
class ManagerInfoView;
class OpenChestView;
class MergeableGeneratorController;
class MergeableGeneratorModel;

// Needs its context from Setup before it is shown. Show with a line fills the list and then calls
// the plain Show; Sync and Unsync start and stop following level changes, for the screen and its
// rows.
class ManagerAssignScreen : public PopupScreen {
 public:
  void Describe(Fields& f) override;
  void Setup(ManagerAssignView& context) { _context.Reset(&context); }
  // Refused, changing nothing, while the screen is visible.
  bool Show(MergeableGeneratorController& line);
  // Shows the screen with the rows it already has and sets up the offer; it does not choose a line
  // or rebuild the list.
  bool Show() override;
  void Sync();
  void Unsync();
  MergeableGeneratorController* GetMergeableGeneratorController() const { return _mergeableGeneratorController.Get(); }
  // Same order and length as the managers; an entry stays empty until its row has arrived, so test
  // each handle.
  const std::vector<Handle<ManagerAssignPanel>>& ManagerAssignPanels() const { return _orderedManagerAssignPanels; }
  // Compares finished loads with managers: 4 of 5 is false, 5 of 5 true. It is also true for an
  // empty list, even before a line was set.
  bool AllRowsCreated() const { return _panelsCreated == _orderedManagerControllers.size(); }
  ManagerContentPackOfferwall* OfferwallPanel() const { return _offerwallPanel.Get(); }
  GeneratorManagersController* Managers() const;

 protected:
  // One more chance to raise the event, for rows that were complete before the screen counted as
  // visible.
  void OnShowAnimationEnd() override { TryRaiseShow(); }
  void OnDestroy() override;

 private:
  void SetupFor(MergeableGeneratorController& line);
  void RequestRow(AssetsHelper& assets, const Handle<Object>& parent, size_t i, bool assigned);
  void SetOrderedManagers();
  void UpdateOrderInChildren();
  void PlaceInAssignedSlot(ManagerAssignPanel& row);
  void OnAssignedChange(GeneratorManagerController& manager, MergeableGeneratorModel* line);
  void OnLevelUp(GeneratorManagerController& manager, int level);
  void TryRaiseShow();

  Ref<Object> _contentParent;
  Ref<Object> _assignedPanel;
  Ref<Object> _nonAssignedPanel;
  Ref<Text> _titleText;
  Ref<ManagerContentPackOfferwall> _offerwallPanel;
  std::string _managerAssignPanelKey = "ManagerAssignPanel";

  Handle<ManagerAssignView> _context;
  // This list and the next are read by the same index. After a change of this one,
  // UpdateOrderInChildren must run to bring the rows back in line.
  std::vector<Handle<GeneratorManagerController>> _orderedManagerControllers;
  std::vector<Handle<ManagerAssignPanel>> _orderedManagerAssignPanels;
  Handle<MergeableGeneratorController> _mergeableGeneratorController;
  // The row last placed in the slot. It is not cleared when the slot empties, so a set handle does
  // not prove that a manager is assigned.
  Handle<ManagerAssignPanel> _currentAssignedPanel;
  // Counts finished loads, including failed ones; it starts again from 0 with each line.
  size_t _panelsCreated = 0;
  // Set once and not reset by a new line, so a screen raises OnListShown at most once in its life.
  bool _onShowCalled = false;
  // Kept so that destruction can release each row, arrived or still loading.
  std::vector<OperationPtr> _rowLoads;
  RequestPacer _pacer;
  // Different lifetimes: _assigned lasts from the set-up of a line to destruction, _levelUp from
  // Sync to Unsync.
  Subscription _assigned, _levelUp;
};

class ManagerAssignView : public View<ManagerAssignScreen> {
 public:
  void Describe(Fields& f) override;
  // May be called before the screen exists; the work then waits for its creation.
  void Show(MergeableGeneratorController& line);
  GeneratorManagersModule* ManagersModule() const { return _generatorManagersModule.Get(); }
  ManagerInfoView* GetManagerInfoView() const { return _managerInfoView.Get(); }
  ManagerContentPacksModule* ContentPacksModule() const { return _managersContentPacksModule.Get(); }
  ConfirmPurchaseView* GetConfirmPurchaseView() const { return _confirmPurchaseView.Get(); }
  ActionFailedTooltip* CannotBuyTooltip() const { return _cannotBuyTooltip.Get(); }
  AdView* GetAdView() const { return _adView.Get(); }
  // The chest opening: the authored one unless another is set; without either, chests open straight into
  // their tokens.
  IManagerChestOpener* ChestOpener() const;
  // The opener is not owned: it must outlive its use here or be taken back by passing null, which
  // returns to the authored one.
  void SetChestOpener(IManagerChestOpener* opener) { _chestOpener = opener; }
  // Raised when the list is complete and visible; the tutorial waits for it.
  Event<> OnListShown;

 protected:
  void InitializeScreen(ManagerAssignScreen& screen) override;

 private:
  AssetRef<GeneratorManagersModule> _generatorManagersModule;
  Ref<ManagerInfoView> _managerInfoView;
  AssetRef<ManagerContentPacksModule> _managersContentPacksModule;
  Ref<ConfirmPurchaseView> _confirmPurchaseView;
  Ref<ActionFailedTooltip> _cannotBuyTooltip;
  Ref<AdView> _adView;
  Ref<OpenChestView> _openChestView;
  IManagerChestOpener* _chestOpener = nullptr;
};

}  // namespace bw

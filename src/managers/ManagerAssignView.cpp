// The assignment screen's list order, its rows' arrival and moves between the list and the assigned slot.
#include "managers/ManagerAssignView.h"

#include "engine/text/Localization.h"
#include "engine/text/LocalizedText.h"
#include "engine/tween/Tween.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerAssignPanel.h"
#include "managers/ManagerInfoView.h"
#include "managers/ManagerLevelUpView.h"
#include "managers/OpenChestView.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

BW_COMPONENT(ManagerAssignScreen, "ManagerAssignScreen");
BW_COMPONENT(ManagerAssignView, "ManagerAssignView");

void ManagerAssignScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_contentParent", _contentParent);
  f.Required("_assignedPanel", _assignedPanel);
  f.Required("_nonAssignedPanel", _nonAssignedPanel);
  f.Required("_titleText", _titleText);
  f.Required("_offerwallPanel", _offerwallPanel);
  f("_managerAssignPanelKey", _managerAssignPanelKey);
}

// Null as long as the view, its module or the module's controller is missing; callers test for it.
GeneratorManagersController* ManagerAssignScreen::Managers() const {
  auto* view = _context.Get();
  auto* module = view ? view->ManagersModule() : nullptr;
  return module ? module->Controller() : nullptr;
}

// The rows are requested before the screen is shown, so some may arrive while it is still hidden.
// TryRaiseShow allows for either order.
bool ManagerAssignScreen::Show(MergeableGeneratorController& line) {
  if (IsVisible()) return false;
  SetupFor(line);
  return Show();
}

bool ManagerAssignScreen::Show() {
  if (!PopupScreen::Show()) return false;
  if (auto* offer = _offerwallPanel.Get()) {
    auto* view = _context.Get();
    auto* packs = view ? view->ContentPacksModule() : nullptr;
    // Each part is null when the view or the part itself is missing; the offerwall is set up with
    // whatever is there.
    ManagerContentPackOfferwall::Parts parts;
    parts.controller = packs ? packs->Controller() : nullptr;
    parts.confirm = view ? view->GetConfirmPurchaseView() : nullptr;
    parts.tooltip = view ? view->CannotBuyTooltip() : nullptr;
    parts.ads = view ? view->GetAdView() : nullptr;
    parts.levelUp = view && view->GetManagerInfoView() ? view->GetManagerInfoView()->GetManagerLevelUpView() : nullptr;
    parts.chests = view ? view->ChestOpener() : nullptr;
    parts.screen = this;
    offer->Setup(parts);
    offer->SetRandom();
    auto& tweens = GetEngine().Service<Tweens>();
    Object& o = offer->GetObject();
    const glm::vec2 rest = o.AnchoredPosition();
    // The offer starts 400 below its resting place and bounces back up to it: with a rest of y =
    // 50 it starts at -350 and ends at 50.
    o.SetAnchoredPosition({rest.x, rest.y - 400});
    tweens.AnchorMove(o, rest, 0.7f).SetEase(Ease::OutBounce);
  }
  // If all rows arrived while the screen was hidden, no further row callback will come, so the
  // check is repeated now that it is shown.
  TryRaiseShow();
  return true;
}

// Sorts by ownership, then by the order of rarities in the settings, then by the order within the
// group. With rarities Common and Rare, an owned Rare A, an unowned Common B and an owned Common C
// give C, A, B. The list is cleared first, so a missing part leaves it empty instead of stale.
void ManagerAssignScreen::SetOrderedManagers() {
  auto* managers = Managers();
  auto* line = _mergeableGeneratorController.Get();
  auto* module = _context ? _context->ManagersModule() : nullptr;
  _orderedManagerControllers.clear();
  if (!managers || !line || !module || !module->Settings()) return;
  auto group = managers->GetAllManagersFromGroup(line->Model().Group());
  for (bool owned : {true, false})
    for (auto& rarity : module->Settings()->Rarities())
      for (auto* manager : GeneratorManagersController::GetAllManagersFromRarity(group, rarity.Get()))
        if (manager->Owned() == owned) _orderedManagerControllers.emplace_back(manager);
}

void ManagerAssignScreen::SetupFor(MergeableGeneratorController& line) {
  _mergeableGeneratorController.Reset(&line);
  auto& l = GetEngine().Service<Localization>();
  const std::string group = line.Model().Group() ? line.Model().Group()->Key() : std::string();
  // The frame's title keeps its term, so it follows a change of language.
  if (auto* title = _titleText ? _titleText->GetObject().GetComponent<LocalizedText>() : nullptr) {
    // A group key "Grill" gives the term "Manager_Grill_NarrativeName". The plain text in the
    // other branch is translated once, at this set-up.
    title->SetTerm("Manager_" + group + "_NarrativeName");
  } else if (_titleText) {
    _titleText->SetText(l.Translate("Manager_" + group + "_NarrativeName"));
  }
  SetOrderedManagers();
  // One empty handle for each manager: index i names the same manager in both lists, and a row is
  // put into its place when it arrives.
  _orderedManagerAssignPanels.assign(_orderedManagerControllers.size(), {});
  _panelsCreated = 0;
  bool anyAssigned = false;
  auto& assets = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < _orderedManagerControllers.size(); ++i) {
    auto* manager = _orderedManagerControllers[i].Get();
    // Compares addresses of the line models: a manager serving another line goes to the list, not
    // the slot.
    const bool assigned = manager->CurrentGenerator() == &line.Model();
    anyAssigned = anyAssigned || assigned;
    // The request may run in a later frame, so the parent is held by a handle and not by a plain
    // pointer.
    Handle<Object> parent(assigned ? _assignedPanel.Get() : _contentParent.Get());
    // A few rows a frame, so a long list opens with its first rows and not in one heavy frame.
    _pacer.Add(*this, GetEngine(), [this, &assets, parent, i, assigned] { RequestRow(assets, parent, i, assigned); });
  }
  _nonAssignedPanel->SetActive(!anyAssigned);
  // Made at set-up and removed only on destruction: Unsync leaves it, so rows still move between
  // list and slot while the screen does not follow level changes.
  if (auto* managers = Managers())
    _assigned = managers->OnManagerAssignedGeneratorChange.Subscribe(*this, &ManagerAssignScreen::OnAssignedChange);
  // With no managers no row callback will ever come. The count is then complete at once, 0 of 0,
  // so only visibility can hold the event back.
  if (_orderedManagerControllers.empty()) TryRaiseShow();
}

void ManagerAssignScreen::RequestRow(AssetsHelper& assets, const Handle<Object>& parent, size_t i, bool assigned) {
  _rowLoads.push_back(assets.Instantiate<ManagerAssignPanel>(
      *this, _managerAssignPanelKey, parent.Get(), [this, i, assigned](ManagerAssignPanel* row) {
        // Counted before the row is tested, so a row that failed to load still counts and does not
        // hold back OnListShown for good.
        ++_panelsCreated;
        auto* manager = i < _orderedManagerControllers.size() ? _orderedManagerControllers[i].Get() : nullptr;
        auto* line = _mergeableGeneratorController.Get();
        if (row && manager && line) {
          // Named after its manager, so each row can be found.
          row->GetObject().SetName(manager->Model().Key());
          _orderedManagerAssignPanels[i].Reset(row);
          if (assigned) {
            _currentAssignedPanel.Reset(row);
            PlaceInAssignedSlot(*row);
          }
          row->Setup(_context ? _context->GetManagerInfoView() : nullptr, *manager, *line);
          // Must follow the row's Setup: rows are matched by the manager that Setup stores, and
          // one without it would be dropped from the list.
          UpdateOrderInChildren();
        }
        TryRaiseShow();
      }));
}

// Called from several places because rows and visibility can become ready in either order; the
// last one to be ready raises the event. The flag is set before raising, so a listener that leads
// back here cannot raise it again.
void ManagerAssignScreen::TryRaiseShow() {
  if (_onShowCalled || !IsVisible() || !AllRowsCreated()) return;
  _onShowCalled = true;
  if (auto* view = _context.Get()) view->OnListShown.Raise();
}

void ManagerAssignScreen::PlaceInAssignedSlot(ManagerAssignPanel& row) {
  Object& o = row.GetObject();
  o.SetParent(_assignedPanel.Get(), false);
  // Anchors and pivot in the middle with no offset centre the row on the slot, whatever the size
  // of either.
  o.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  o.SetPivot({0.5f, 0.5f});
  o.SetAnchoredPosition({0, 0});
}

void ManagerAssignScreen::OnAssignedChange(GeneratorManagerController& manager, MergeableGeneratorModel* line) {
  // A change of a manager that is not in this list leaves the rows where they are.
  bool listed = false;
  for (auto& m : _orderedManagerControllers) listed = listed || m.Get() == &manager;
  if (!listed) return;
  // The slot is emptied before it is filled, so the row placed below does not share it with the
  // earlier one. The ordering at the end gives the returned row its place in the list.
  if (auto* row = _currentAssignedPanel.Get(); row && _contentParent)
    row->GetObject().SetParent(_contentParent.Get(), false);
  _nonAssignedPanel->SetActive(true);
  auto* ours = _mergeableGeneratorController.Get();
  if (line && ours && line == &ours->Model()) {
    // The index found among the managers also finds the row. If that row has not arrived yet, the
    // slot stays marked as empty.
    for (size_t i = 0; i < _orderedManagerControllers.size(); ++i)
      if (_orderedManagerControllers[i].Get() == &manager)
        if (auto* row = _orderedManagerAssignPanels[i].Get()) {
          _currentAssignedPanel.Reset(row);
          PlaceInAssignedSlot(*row);
          _nonAssignedPanel->SetActive(false);
        }
  }
  UpdateOrderInChildren();
}

// Rebuilds the row list to match the order of managers, pairing by manager and not by old index,
// since the order may just have changed. Managers whose row has not arrived keep an empty handle.
void ManagerAssignScreen::UpdateOrderInChildren() {
  std::vector<Handle<ManagerAssignPanel>> rows(_orderedManagerControllers.size());
  for (size_t i = 0; i < _orderedManagerControllers.size(); ++i) {
    for (auto& existing : _orderedManagerAssignPanels) {
      auto* row = existing.Get();
      if (!row || row->GetGeneratorManagerController() != _orderedManagerControllers[i].Get()) continue;
      rows[i].Reset(row);
      // The row in the slot has another parent and is left alone. The index is the place in the
      // full order: with the first manager in the slot, the next row gets 1, not 0.
      if (row->GetObject().Parent() == _contentParent.Get()) row->GetObject().SetSiblingIndex(i);
    }
  }
  _orderedManagerAssignPanels = std::move(rows);
}

void ManagerAssignScreen::OnLevelUp(GeneratorManagerController& manager, int level) {
  auto* line = _mergeableGeneratorController.Get();
  // Only reaching level 1 can move a manager from the unowned to the owned part of the order;
  // higher levels do not affect it.
  if (level != 1 || !line || manager.Model().Group() != line->Model().Group()) return;
  SetOrderedManagers();
  UpdateOrderInChildren();
}

void ManagerAssignScreen::Sync() {
  if (auto* managers = Managers()) {
    // Removing the old subscription first keeps repeated calls from handling one level-up twice.
    _levelUp.Remove();
    _levelUp = managers->OnManagerLevelUp.Subscribe(*this, &ManagerAssignScreen::OnLevelUp);
  }
  // Managers may have become owned while the screen was not following, so the order is rebuilt
  // before the rows catch up.
  SetOrderedManagers();
  UpdateOrderInChildren();
  for (auto& row : _orderedManagerAssignPanels)
    if (row) row->Sync();
}

void ManagerAssignScreen::Unsync() {
  _levelUp.Remove();
  for (auto& row : _orderedManagerAssignPanels)
    if (row) row->Unsync();
}

void ManagerAssignScreen::OnDestroy() {
  _assigned.Remove();
  _levelUp.Remove();
  // Waiting requests are dropped before the started ones are released, so no new load begins for a
  // screen that is going away.
  _pacer.Clear();
  auto& assets = GetEngine().Service<AssetsHelper>();
  for (auto& load : _rowLoads) assets.ReleaseInstanceFromOperation(load);
  _rowLoads.clear();
}

void ManagerAssignView::Describe(Fields& f) {
  View<ManagerAssignScreen>::Describe(f);
  f.Required("_generatorManagersModule", _generatorManagersModule);
  f.Required("_managerInfoView", _managerInfoView);
  f.Required("_managersContentPacksModule", _managersContentPacksModule);
  f.Required("_confirmPurchaseView", _confirmPurchaseView);
  f.Required("_cannotBuyTooltip", _cannotBuyTooltip);
  f.Required("_adView", _adView);
  f.Required("_openChestView", _openChestView);
}

IManagerChestOpener* ManagerAssignView::ChestOpener() const {
  if (_chestOpener) return _chestOpener;
  return _openChestView.Get();
}

void ManagerAssignView::InitializeScreen(ManagerAssignScreen& screen) {
  View<ManagerAssignScreen>::InitializeScreen(screen);
  // The screen reaches the module, the info view and the offer's parts through this context, so it
  // is set as soon as the screen is initialised.
  screen.Setup(*this);
}

void ManagerAssignView::Show(MergeableGeneratorController& line) {
  // The screen may be created only later, and the line may be gone by then, hence the handle. The
  // screen is reported as shown only if its Show succeeded, not when it was refused for being
  // visible already.
  Handle<MergeableGeneratorController> handle(&line);
  ExecuteWhenScreenIsCreate([this, handle] {
    if (auto* screen = Screen(); screen && handle && screen->Show(*handle.Get()))
      OnScreenShown(ViewManager::EScreen::ManagerAssign);
  });
}

}  // namespace bw

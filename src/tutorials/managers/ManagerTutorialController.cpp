// The manager tutorial's arrows per line, their trips into the assignment popup and back, and its steps.
#include "tutorials/managers/ManagerTutorialController.h"

#include <algorithm>

#include "managers/GeneratorManagersController.h"
#include "managers/ManagerAssignPanel.h"
#include "managers/ManagerContentPackOffer.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Guides the player to put a manager on each listed line. Panels, arrow states and content packs
// share one index, so entry 1 of each belongs to the same line. Initialize records the lines
// already managed, then asks for an arrow per remaining panel or waits for the panel's gate to
// open. Popup events move a line's arrow inside and back, with _screenArrow and _screenArrowIndex
// remembering which one is there. Each first assignment records the line's group in the tutorial
// module, and the tutorial completes once the recorded groups reach the number of panels.
BW_COMPONENT(ManagerTutorialController, "ManagerTutorialController");

namespace {
// Steps go by how many groups are done, not by which line: the first group assigned counts as the
// first step even if it belongs to the third panel.
constexpr EFirstTimeFlowStep kAssignSteps[] = {EFirstTimeFlowStep::FirstGenerator_Assign,
                                               EFirstTimeFlowStep::SecondGenerator_Assign,
                                               EFirstTimeFlowStep::ThirdGenerator_Assign};
}  // namespace

void ManagerTutorialController::Describe(Fields& f) {
  f("_panels", _panels);
  f("_orderedContentPacks", _orderedContentPacks);
  TutorialController::Describe(f);
  f.Required("_managerAssignView", _managerAssignView);
  f.Required("_managersModule", _managersModule);
}

GeneratorManagersController* ManagerTutorialController::Managers() const { return _managersModule->Controller(); }

// An empty key stands for no line or a line without a group; such a line is never recorded as
// assigned.
std::string ManagerTutorialController::GroupKey(const MergeableGeneratorModel* line) {
  return line && line->Group() ? line->Group()->Key() : std::string();
}

// Without a tutorial module every group counts as done, so Initialize asks for no arrows.
bool ManagerTutorialController::GroupDone(const std::string& key) const {
  auto* module = Module();
  if (!module) return true;
  const auto& done = module->MergeableGeneratorGroupsAssignedForFirstTime();
  return std::find(done.begin(), done.end(), key) != done.end();
}

// Matches by the model's address, not its key, and gives -1 when no panel shows the line.
int ManagerTutorialController::PanelOf(const MergeableGeneratorModel* line) const {
  if (!line) return -1;
  for (size_t i = 0; i < _panels.size(); ++i)
    if (auto* panel = _panels[i].Get(); panel && panel->GetMergeableGeneratorModel() == line)
      return static_cast<int>(i);
  return -1;
}

// Capped by the shorter of the two lists: two panels give the first two steps, five panels give
// all three.
std::span<const EFirstTimeFlowStep> ManagerTutorialController::StepsOfCompleteTutorial() const {
  return std::span(kAssignSteps).first(std::min(std::size(kAssignSteps), _panels.size()));
}

void ManagerTutorialController::Initialize() {
  // Resizing alone would keep states from an earlier run; clearing first gives each panel a fresh
  // one.
  _arrows.clear();
  _arrows.resize(_panels.size());
  // The rows arrive after the popup opens: the arrow moves once the list is complete.
  _shown = _managerAssignView->OnListShown.Subscribe(*this, &ManagerTutorialController::OnPopupShow);
  _hide = _managerAssignView->OnHide.Subscribe(*this, &ManagerTutorialController::OnPopupHide);
  if (auto* managers = Managers())
    _assigned =
        managers->OnManagerAssignedGeneratorChange.Subscribe(*this, &ManagerTutorialController::OnManagerAssigned);
  // Must run before the loop, which skips panels whose group is done; otherwise lines that already
  // have a manager would get an arrow.
  CountLinesAlreadyManaged();
  for (size_t i = 0; i < _panels.size(); ++i) {
    auto* panel = _panels[i].Get();
    if (!panel || GroupDone(GroupKey(panel->GetMergeableGeneratorModel()))) continue;
    if (TryCreateArrow(i)) continue;
    // A panel without a gate has nothing to wait for: it is left out.
    if (auto* gate = panel->GetObject().GetComponent<ActiveCondition>())
      _arrows[i].active = gate->OnActive.Subscribe(*this, &ManagerTutorialController::OnPanelActive);
  }
  // With every line managed beforehand the tutorial ends here and the active flag is not raised.
  if (!TryComplete()) SetTutorialActive(true);
}

void ManagerTutorialController::CountLinesAlreadyManaged() {
  auto* module = Module();
  auto* managers = Managers();
  if (!module || !managers) return;
  // A manager put on a line before this tutorial's turn is that line's first assignment.
  for (auto& ref : _panels) {
    auto* panel = ref.Get();
    auto* line = panel ? panel->GetMergeableGeneratorModel() : nullptr;
    const std::string key = GroupKey(line);
    if (key.empty() || GroupDone(key)) continue;
    // One manager on the line is enough, and the GroupDone test above keeps a group from being
    // recorded twice.
    for (GeneratorManagerController* manager : managers->Managers())
      if (manager && manager->CurrentGenerator() == line) {
        module->CompleteGeneratorGroup(key);
        break;
      }
  }
  RegisterStepsThrough(kAssignSteps, module->MergeableGeneratorGroupsAssignedForFirstTime().size());
}

// False means the panel is missing or its object is inactive, so the caller should wait for its
// gate. True means there is nothing to wait for, which covers a panel without a button and an
// arrow already asked for, not just a new request.
bool ManagerTutorialController::TryCreateArrow(size_t index) {
  auto* panel = index < _panels.size() ? _panels[index].Get() : nullptr;
  if (!panel || !panel->GetObject().ActiveSelf()) return false;
  Button* button = panel->OpenScreenButton();
  TutorialsView* view = View();
  PanelState& state = _arrows[index];
  if (!button || !view || state.arrow.Busy()) return true;
  // The arrow comes through a callback, so the request number travels with it and is checked
  // against the slot on arrival. The slot is looked up again by index, since the list may have
  // changed size meanwhile.
  const unsigned request = state.arrow.Ask();
  view->CreateArrowOn(button->GetObject(), TutorialArrow::ESide::Top, *this,
                      [this, index, request](TutorialArrow* arrow) {
                        TutorialsView* v = View();
                        if (!v || !v->Arrived(arrow, request, index < _arrows.size() ? &_arrows[index].arrow : nullptr))
                          return;
                        // The popup may have opened while the arrow was on its way.
                        auto* popup = _managerAssignView.Get();
                        if (popup && popup->IsVisible() && popup->Screen() && popup->Screen()->AllRowsCreated())
                          OnPopupShow();
                      });
  return true;
}

void ManagerTutorialController::RemoveArrow(size_t index) {
  // An arrow still on its way is no longer wanted.
  TutorialArrow* arrow = _arrows[index].arrow.Withdraw();
  if (!arrow) return;
  // If this arrow is the one in the popup, that record goes too, so a later OnPopupHide has no
  // arrow to carry back to the panel.
  if (_screenArrow.Get() == arrow) {
    _screenArrow.Reset();
    _screenArrowIndex = -1;
    _levelUp.Remove();
  }
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
}

// The condition is matched to its panel by their shared object. The gate subscription serves once
// and is dropped before the arrow is asked for.
void ManagerTutorialController::OnPanelActive(ActiveCondition& condition) {
  for (size_t i = 0; i < _panels.size(); ++i) {
    auto* panel = _panels[i].Get();
    if (!panel || &panel->GetObject() != &condition.GetObject()) continue;
    _arrows[i].active.Remove();
    TryCreateArrow(i);
  }
}

// Skips empty rows, locked managers and rows without an assign button, so callers may use the
// returned row's button unchecked.
ManagerAssignPanel* ManagerTutorialController::FirstOwnedRow(ManagerAssignScreen& screen) const {
  for (auto& row : screen.ManagerAssignPanels()) {
    auto* manager = row ? row->GetGeneratorManagerController() : nullptr;
    if (manager && manager->Unlocked() && row->AssignButton()) return row.Get();
  }
  return nullptr;
}

// Names the arrow after the line while it is in the popup; OnPopupHide restores the plain name.
// The caller sets _screenArrowIndex, as this only records the arrow.
void ManagerTutorialController::PutInScreen(TutorialArrow& arrow, Object& target, const MergeableGeneratorModel& line) {
  if (TutorialsView* view = View()) view->PlaceArrow(arrow, target);
  arrow.GetObject().SetName("arrow " + line.Key());
  _screenArrow.Reset(&arrow);
}

// Runs when the popup's list is complete, and again from TryCreateArrow's callback when an arrow
// arrives with the popup already open. A line without a panel, or whose arrow has not arrived, is
// left alone.
void ManagerTutorialController::OnPopupShow() {
  auto* view = _managerAssignView.Get();
  auto* screen = view ? view->Screen() : nullptr;
  auto* line = screen ? screen->GetMergeableGeneratorController() : nullptr;
  const int index = line ? PanelOf(&line->Model()) : -1;
  if (index < 0) return;
  TutorialArrow* arrow = _arrows[static_cast<size_t>(index)].arrow.Get();
  if (!arrow) return;
  _screenArrowIndex = index;
  if (auto* row = FirstOwnedRow(*screen)) {
    PutInScreen(*arrow, row->AssignButton()->GetObject(), line->Model());
    return;
  }
  auto* offer = screen->OfferwallPanel();
  // The pack goes by panel index; with two packs, the panel at index 2 has none and its arrow
  // stays where it is.
  auto* pack = static_cast<size_t>(index) < _orderedContentPacks.size()
                   ? _orderedContentPacks[static_cast<size_t>(index)].Get()
                   : nullptr;
  if (!offer || !pack) return;
  offer->SetContentPack(*pack);
  if (Button* purchase = offer->PurchaseButton()) PutInScreen(*arrow, purchase->GetObject(), line->Model());
  // An earlier run may have left a subscription, so it is dropped before a new one is made.
  _levelUp.Remove();
  if (auto* managers = Managers())
    _levelUp = managers->OnManagerLevelUp.Subscribe(*this, &ManagerTutorialController::OnManagerLevelUp);
}

void ManagerTutorialController::OnManagerLevelUp(GeneratorManagerController&, int) {
  // Only the arrow already in the popup follows: another line's arrow would be released with the popup.
  TutorialArrow* arrow = _screenArrow.Get();
  auto* view = _managerAssignView.Get();
  auto* screen = view ? view->Screen() : nullptr;
  auto* line = screen ? screen->GetMergeableGeneratorController() : nullptr;
  ManagerAssignPanel* row = screen ? FirstOwnedRow(*screen) : nullptr;
  // The subscription is kept when no owned row is found yet, so the next level-up tries again; it
  // ends only once the arrow has moved.
  if (!arrow || !row || !line) return;
  PutInScreen(*arrow, row->AssignButton()->GetObject(), line->Model());
  _levelUp.Remove();
}

void ManagerTutorialController::OnPopupHide() {
  _levelUp.Remove();
  // Both values are copied before the record is cleared, which happens even when the arrow cannot
  // be put back.
  TutorialArrow* arrow = _screenArrow.Get();
  const int index = _screenArrowIndex;
  _screenArrow.Reset();
  _screenArrowIndex = -1;
  if (!arrow || index < 0 || static_cast<size_t>(index) >= _arrows.size()) return;
  // The slot must still hold this same arrow; one withdrawn or replaced meanwhile is not moved.
  if (_arrows[static_cast<size_t>(index)].arrow.Get() != arrow) return;
  auto* panel = _panels[static_cast<size_t>(index)].Get();
  if (Button* button = panel ? panel->OpenScreenButton() : nullptr) {
    if (TutorialsView* view = View()) view->PlaceArrow(*arrow, button->GetObject());
    arrow->GetObject().SetName("TutorialArrow");
  }
}

// A change that leaves the manager without a line is ignored, as is one for a group already done,
// so moving managers around later adds no step.
void ManagerTutorialController::OnManagerAssigned(GeneratorManagerController&, MergeableGeneratorModel* line) {
  auto* module = Module();
  const std::string key = GroupKey(line);
  if (!line || !module || key.empty() || GroupDone(key)) return;
  // Recorded before the steps and TryComplete, as both read the number of groups done.
  module->CompleteGeneratorGroup(key);
  const int index = PanelOf(line);
  if (index < 0) return;
  RemoveArrow(static_cast<size_t>(index));
  RegisterStepsThrough(kAssignSteps, module->MergeableGeneratorGroupsAssignedForFirstTime().size());
  TryComplete();
}

// With three panels, two recorded groups return false and the third completes the tutorial.
// Initialize uses the result to decide whether to raise the active flag.
bool ManagerTutorialController::TryComplete() {
  auto* module = Module();
  if (!module || module->MergeableGeneratorGroupsAssignedForFirstTime().size() < _panels.size()) return false;
  CompleteTutorial();
  return true;
}

void ManagerTutorialController::Terminate() {
  TutorialController::Terminate();
  _shown.Remove();
  _hide.Remove();
  _assigned.Remove();
  _levelUp.Remove();
  // Panels still waiting for their gate would otherwise ask for an arrow after the tutorial has
  // ended.
  for (auto& state : _arrows) state.active.Remove();
}

}  // namespace bw

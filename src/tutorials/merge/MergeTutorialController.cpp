// The merge tutorial: waiting for the boards, a hand (or first a buy arrow) on each line not yet merged, and the
// count of lines merged.
#include "tutorials/merge/MergeTutorialController.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "production/board/MergeableGeneratorSlotPanel.h"

namespace bw {

// Runs the tutorial from panel set-up to completion. Once the panels are ready, one LineState is
// built per panel, at the same index as in _panels, and the line's events drive it: an added item
// may bring a hand, a moved item shifts the hand's ends, and the first merge closes the line.
// Hands and arrows arrive later through callbacks, so requests carry a number that is matched on
// arrival. The tutorial completes when _totalMerges reaches the number of panels.
BW_COMPONENT(MergeTutorialController, "MergeTutorialController");

namespace {
constexpr EFirstTimeFlowStep kMergeSteps[] = {EFirstTimeFlowStep::FirstGenerator_Merge,
                                              EFirstTimeFlowStep::SecondGenerator_Merge,
                                              EFirstTimeFlowStep::ThirdGenerator_Merge};
}  // namespace

void MergeTutorialController::Describe(Fields& f) {
  f("_panels", _panels);
  TutorialController::Describe(f);
  f.Required("_verticalDraggableCamera", _verticalDraggableCamera);
  f("_cameraMovementTime", _cameraMovementTime);
}

// Gives null for an index past the end, an empty reference or a panel without a controller, so
// callers have a single pointer to test.
MergeableGeneratorController* MergeTutorialController::LineAt(size_t index) const {
  MergeableGeneratorPanel* panel = index < _panels.size() ? _panels[index].Get() : nullptr;
  return panel ? panel->GetMergeableGeneratorController() : nullptr;
}

int MergeTutorialController::IndexOf(const MergeableGeneratorController* line) const {
  // Without this check a null line would match the first panel that has no controller, because
  // LineAt gives null there too.
  if (!line) return -1;
  for (size_t i = 0; i < _panels.size(); ++i)
    if (LineAt(i) == line) return static_cast<int>(i);
  return -1;
}

std::span<const EFirstTimeFlowStep> MergeTutorialController::StepsOfCompleteTutorial() const {
  // The smaller count keeps first() within the array: two panels give the first two steps, five
  // panels give all three.
  return std::span(kMergeSteps).first(std::min(std::size(kMergeSteps), _panels.size()));
}

void MergeTutorialController::Initialize() { WaitForPanels(); }

void MergeTutorialController::WaitForPanels() {
  _mergePanelsSetup = 0;
  _panelSetups.clear();
  for (auto& ref : _panels) {
    MergeableGeneratorPanel* panel = ref.Get();
    // An empty reference counts as ready, since the count has to reach _panels.size() before
    // anything starts.
    if (!panel || panel->IsSetup()) {
      CountPanelSetup();
      continue;
    }
    auto& subscription = _panelSetups.emplace_back();
    // The flag makes a panel count once even if its OnSetup fires again; it is shared so that
    // copies of the handler see the same value.
    subscription = panel->OnSetup.Subscribe(*this, [this, done = std::make_shared<bool>(false)] {
      if (*done) return;
      *done = true;
      CountPanelSetup();
    });
  }
}

void MergeTutorialController::CountPanelSetup() {
  // Testing for equality starts the tutorial only on the count that completes the set: with three
  // panels, the third.
  if (++_mergePanelsSetup != static_cast<int>(_panels.size())) return;
  for (auto& subscription : _panelSetups) subscription.Remove();
  _panelSetups.clear();
  Begin();
}

void MergeTutorialController::Begin() {
  _lines.clear();
  // Sized once before the loop, so the LineState references taken below stay valid while handlers
  // are added.
  _lines.resize(_panels.size());
  _totalMerges = 0;
  for (size_t i = 0; i < _panels.size(); ++i) {
    MergeableGeneratorController* line = LineAt(i);
    if (!line) continue;
    LineState& state = _lines[i];
    // A line that has already unlocked item 2 counts as merged and gets neither handlers nor
    // markers.
    if (line->MaxItemUnlocked() >= 2) {
      state.merged = true;
      ++_totalMerges;
      continue;
    }
    state.itemMerge = line->OnItemMerge.Subscribe(
        *this, [this, i](MergeableGeneratorItemController& source, MergeableGeneratorItemController& target) {
          OnItemMerge(i, source, target);
        });
    // The line is looked up from the item itself; an item whose line is not on these panels gives
    // -1 and is ignored.
    state.itemAdd = line->OnItemAdd.Subscribe(*this, [this](MergeableGeneratorItemController& item) {
      const int index = IndexOf(item.GeneratorController());
      if (index >= 0) TryCreateHand(static_cast<size_t>(index));
    });
    state.itemMove = line->OnItemMove.Subscribe(*this, &MergeTutorialController::OnItemMove);
    // Must follow the subscriptions: for a line that already has two items this call removes
    // itemAdd again, which would do nothing if the handler were added afterwards.
    TryCreateHand(i);
  }
  // Lines merged before this tutorial's turn are among the first merges all the same.
  RegisterStepsThrough(kMergeSteps, static_cast<size_t>(_totalMerges));
  // The active flag goes up only if a line is still to be merged; if all were merged earlier, the
  // tutorial completes here.
  if (!TryComplete()) SetTutorialActive(true);
}

void MergeTutorialController::TryCreateHand(size_t index) {
  MergeableGeneratorController* line = LineAt(index);
  if (!line || index >= _lines.size()) return;
  LineState& state = _lines[index];
  // Keeps a line to one hand, whether that hand is shown or still on its way.
  if (state.merged || state.hand.Busy()) return;
  // The itemAdd handler stays in place on this path, so the next item bought brings the line back
  // here for another try.
  if (line->ItemsBoughtTotalValue() < 2) return PointAtBuyButton(index);
  state.itemAdd.Remove();
  RemoveBuyArrow(index);
  // Finds the outermost level 1 items: levels 1, 2, 1, 1 give first 0 and last 3. Both stay -1
  // when there is none.
  int first = -1, last = -1;
  for (size_t slot = 0; slot < line->Items().size(); ++slot) {
    if (line->Items()[slot]->Level() != 1) continue;
    if (first < 0) first = static_cast<int>(slot);
    last = static_cast<int>(slot);
  }
  MergeableGeneratorPanel* panel = _panels[index].Get();
  TutorialsView* view = View();
  if (first < 0 || !panel || !view) return;
  const auto& slots = panel->MergeableGeneratorSlotPanels();
  // The positions come from the item list but index the slot panels, so they are checked against
  // that list too. Testing last is enough, as first is never greater.
  if (static_cast<size_t>(last) >= slots.size() || !slots[first] || !slots[last]) return;
  const unsigned request = state.hand.Ask();
  // The callback keeps the index and looks the state up on arrival, because a pointer into _lines
  // would dangle once Begin rebuilds it.
  view->CreateHand(&panel->GetObject(), &slots[first]->GetObject(), &slots[last]->GetObject(), *this,
                   [this, index, request](TutorialHand* hand) {
                     if (TutorialsView* v = View())
                       v->Arrived(hand, request, index < _lines.size() ? &_lines[index].hand : nullptr);
                   });
}

void MergeTutorialController::PointAtBuyButton(size_t index) {
  LineState& state = _lines[index];
  MergeableGeneratorPanel* panel = _panels[index].Get();
  Button* button = panel ? panel->BuyItemButton() : nullptr;
  TutorialsView* view = View();
  // Items added while the bought value is below 2 lead here repeatedly; Busy stops a second arrow
  // from being requested.
  if (state.buyArrow.Busy() || !button || !view) return;
  const unsigned request = state.buyArrow.Ask();
  view->CreateArrowOn(button->GetObject(), TutorialArrow::ESide::Top, *this,
                      [this, index, request](TutorialArrow* arrow) {
                        if (TutorialsView* v = View())
                          v->Arrived(arrow, request, index < _lines.size() ? &_lines[index].buyArrow : nullptr);
                      });
}

// The index is not checked here: callers pass one below _lines.size(). The same holds for
// RemoveHand.
void MergeTutorialController::RemoveBuyArrow(size_t index) {
  TutorialArrow* arrow = _lines[index].buyArrow.Withdraw();
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
}

void MergeTutorialController::RemoveHand(size_t index) {
  TutorialHand* hand = _lines[index].hand.Withdraw();
  if (TutorialsView* view = View()) view->RemoveHand(hand);
}

void MergeTutorialController::OnItemMove(MergeableGeneratorController& line, int from, int to) {
  const int index = IndexOf(&line);
  if (index < 0) return;
  TutorialHand* hand = _lines[static_cast<size_t>(index)].hand.Get();
  MergeableGeneratorPanel* panel = _panels[static_cast<size_t>(index)].Get();
  if (!hand || !panel) return;
  const auto& slots = panel->MergeableGeneratorSlotPanels();
  // Turns a slot number into its scene object, or null when the number is out of range or the slot
  // is empty.
  auto slotObject = [&slots](int slot) -> Object* {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size() || !slots[slot]) return nullptr;
    return &slots[slot]->GetObject();
  };
  Object* source = slotObject(from);
  Object* destination = slotObject(to);
  if (!source || !destination) return;
  // With a hand from slot 0 to slot 3, a move from 3 to 5 makes slot 5 the target, and a move from
  // 0 to 1 makes slot 1 the origin. Moves from other slots leave the hand alone.
  if (source == hand->Target()) {
    hand->SetTarget(destination);
  } else if (source == hand->Origin()) {
    hand->SetOrigin(destination);
  }
}

void MergeTutorialController::OnItemMerge(size_t index, MergeableGeneratorItemController& source,
                                          MergeableGeneratorItemController& target) {
  // A line counts once, however many merges follow.
  if (index >= _lines.size() || _lines[index].merged) return;
  if (source.Level() + target.Level() < 2) return;
  ++_totalMerges;
  // Steps follow the number of merged lines, not which line it was: the second merge offers the
  // first two steps, and the first of them is refused as already counted.
  RegisterStepsThrough(kMergeSteps, static_cast<size_t>(_totalMerges));
  LineState& state = _lines[index];
  state.merged = true;
  state.itemMove.Remove();
  state.itemMerge.Remove();
  state.itemAdd.Remove();
  // Complete has then removed the markers of all lines, and there is no next line to scroll to.
  if (TryComplete()) return;
  RemoveHand(index);
  RemoveBuyArrow(index);
  MoveCameraToNextLine();
}

void MergeTutorialController::MoveCameraToNextLine() {
  VerticalDraggableCamera* camera = _verticalDraggableCamera.Get();
  if (!camera) return;
  for (size_t i = 0; i < _lines.size(); ++i) {
    MergeableGeneratorPanel* panel = _panels[i].Get();
    if (_lines[i].merged || !panel) continue;
    camera->DoMoveTo(panel->GetObject().Position().y, _cameraMovementTime);
    return;
  }
}

bool MergeTutorialController::TryComplete() {
  if (_totalMerges < static_cast<int>(_panels.size())) return false;
  Complete();
  return true;
}

void MergeTutorialController::Complete() {
  SetTutorialActive(false);
  // The handlers go before the markers, so no board event can ask for a new hand or arrow during
  // the clean-up.
  Terminate();
  for (size_t i = 0; i < _lines.size(); ++i) {
    RemoveHand(i);
    RemoveBuyArrow(i);
  }
  // Passes false because the active flag was already lowered above.
  CompleteTutorial(false);
}

// Can also run on destruction before Begin, when _lines is still empty and only the panel set-up
// handlers exist.
void MergeTutorialController::Terminate() {
  TutorialController::Terminate();
  for (auto& subscription : _panelSetups) subscription.Remove();
  _panelSetups.clear();
  for (auto& state : _lines) {
    state.itemAdd.Remove();
    state.itemMove.Remove();
    state.itemMerge.Remove();
  }
}

}  // namespace bw

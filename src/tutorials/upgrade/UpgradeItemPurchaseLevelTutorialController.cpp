// The base-level upgrade tutorial: an arrow per line still at base level 1, its trip into the popup and back,
// and the count of lines upgraded.
#include "tutorials/upgrade/UpgradeItemPurchaseLevelTutorialController.h"

#include <algorithm>

#include "engine/ui/Button.h"

namespace bw {

// Walks the panels once at start to sort lines already at base level 2 or above from those still
// to be taught, then runs on events. A line's upgrade raises the count, registers flow steps and
// takes its arrow away; a gate opening asks for an arrow that could not be placed earlier; the
// popup's show and hide carry one arrow across and back. _panels and _lines share one index, so
// the panel list must not change size between Initialize and the end of the tutorial.
BW_COMPONENT(UpgradeItemPurchaseLevelTutorialController, "UpgradeItemPurchaseLevelTutorialController");

namespace {
// Order matters: the steps go by how many lines are upgraded, not by which. If the third panel's
// line is upgraded first, the count passed on is 1.
constexpr EFirstTimeFlowStep kUpgradeSteps[] = {EFirstTimeFlowStep::FirstGenerator_Upgrade,
                                                EFirstTimeFlowStep::SecondGenerator_Upgrade,
                                                EFirstTimeFlowStep::ThirdGenerator_Upgrade};
}  // namespace

void UpgradeItemPurchaseLevelTutorialController::Describe(Fields& f) {
  f("_panels", _panels);
  TutorialController::Describe(f);
  f.Required("_upgradeView", _upgradeView);
}

// Looked up afresh on each call and null when the index, panel or model is missing, so callers
// must check the result.
MergeableGeneratorController* UpgradeItemPurchaseLevelTutorialController::LineAt(size_t index) const {
  MergeableGeneratorPanel* panel = index < _panels.size() ? _panels[index].Get() : nullptr;
  MergeableGeneratorModel* model = panel ? panel->GetMergeableGeneratorModel() : nullptr;
  return model ? model->Controller() : nullptr;
}

Button* UpgradeItemPurchaseLevelTutorialController::UpgradeButtonAt(size_t index) const {
  MergeableGeneratorPanel* panel = index < _panels.size() ? _panels[index].Get() : nullptr;
  return panel ? panel->UpgradeBaseLevelButton() : nullptr;
}

// Two panels give the first two steps; five panels still give three, as the span cannot outgrow
// the array.
std::span<const EFirstTimeFlowStep> UpgradeItemPurchaseLevelTutorialController::StepsOfCompleteTutorial() const {
  return std::span(kUpgradeSteps).first(std::min(std::size(kUpgradeSteps), _panels.size()));
}

void UpgradeItemPurchaseLevelTutorialController::Initialize() {
  // Clearing first gives each line a fresh state; resize alone would keep flags and requests from
  // an earlier run.
  _lines.clear();
  _lines.resize(_panels.size());
  _totalMerges = 0;
  if (auto* view = _upgradeView.Get()) {
    _show = view->OnShow.Subscribe(*this, &UpgradeItemPurchaseLevelTutorialController::OnPopupShow);
    _hide = view->OnHide.Subscribe(*this, &UpgradeItemPurchaseLevelTutorialController::OnPopupHide);
  }
  for (size_t i = 0; i < _panels.size(); ++i) {
    MergeableGeneratorController* line = LineAt(i);
    if (!line) continue;
    LineState& state = _lines[i];
    // Such a line counts at once and gets no subscription: base levels 3, 1, 1 start the count at
    // 1 and leave two lines to watch.
    if (line->BaseItemLevel() >= 2) {
      state.upgraded = true;
      ++_totalMerges;
      continue;
    }
    state.upgrade = line->OnUpgradeItemsBaseLevel.Subscribe(
        *this, &UpgradeItemPurchaseLevelTutorialController::OnUpgradeItemsBaseLevel);
    if (TryCreatePanelArrow(i)) continue;
    Button* button = UpgradeButtonAt(i);
    if (auto* gate = button ? button->GetObject().GetComponent<ActiveCondition>() : nullptr)
      state.active =
          gate->OnActive.Subscribe(*this, &UpgradeItemPurchaseLevelTutorialController::OnUpgradeButtonActive);
  }
  // Lines upgraded before this tutorial's turn are among the first upgrades all the same.
  RegisterStepsThrough(kUpgradeSteps, static_cast<size_t>(_totalMerges));
  // With each line already upgraded, or no panels at all, the tutorial completes here without
  // being set active.
  if (!TryComplete()) SetTutorialActive(true);
}

bool UpgradeItemPurchaseLevelTutorialController::TryCreatePanelArrow(size_t index) {
  Button* button = UpgradeButtonAt(index);
  // A button its gate still hides gets its arrow when the gate opens.
  if (!button || !button->GetObject().ActiveSelf()) return false;
  CreateLineArrow(index);
  return true;
}

void UpgradeItemPurchaseLevelTutorialController::CreateLineArrow(size_t index) {
  MergeableGeneratorController* line = LineAt(index);
  Button* button = UpgradeButtonAt(index);
  TutorialsView* view = View();
  LineState& state = _lines[index];
  if (!line || !button || !view || state.upgraded || state.arrow.Busy()) return;
  if (line->ItemsBoughtTotalValue() < 2) return;
  const unsigned request = state.arrow.Ask();
  // The callback keeps the index rather than a reference to the state, which would dangle once
  // Initialize rebuilds _lines. An index out of range hands over a null slot.
  view->CreateArrowOn(button->GetObject(), TutorialArrow::ESide::Top, *this,
                      [this, index, request](TutorialArrow* arrow) {
                        if (TutorialsView* v = View())
                          v->Arrived(arrow, request, index < _lines.size() ? &_lines[index].arrow : nullptr);
                      });
}

void UpgradeItemPurchaseLevelTutorialController::RemoveArrow(size_t index) {
  TutorialArrow* arrow = _lines[index].arrow.Withdraw();
  if (!arrow) return;
  // The arrow in the popup is this one: nothing is left to bring back when the popup closes.
  if (_screenArrow.Get() == arrow) {
    _screenArrow.Reset();
    _screenArrowLine = -1;
  }
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
}

void UpgradeItemPurchaseLevelTutorialController::OnUpgradeButtonActive(ActiveCondition& condition) {
  for (size_t i = 0; i < _lines.size(); ++i) {
    Button* button = UpgradeButtonAt(i);
    if (!button || &button->GetObject() != &condition.GetObject()) continue;
    // One opening is enough, so the gate is no longer listened to.
    _lines[i].active.Remove();
    CreateLineArrow(i);
  }
}

void UpgradeItemPurchaseLevelTutorialController::OnPopupShow() {
  auto* view = _upgradeView.Get();
  auto* screen = view ? view->Screen() : nullptr;
  MergeableGeneratorController* shown = screen ? screen->GeneratorController() : nullptr;
  Object* freeButton = screen ? screen->FreeUpgradeButton() : nullptr;
  if (!shown || !freeButton) return;
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (LineAt(i) != shown) continue;
    TutorialArrow* arrow = _lines[i].arrow.Get();
    // No arrow for this line, perhaps because it is upgraded or its request is still out: nothing
    // moves.
    if (!arrow) return;
    if (TutorialsView* tutorials = View()) tutorials->PlaceArrow(*arrow, *freeButton);
    _screenArrow.Reset(arrow);
    _screenArrowLine = static_cast<int>(i);
    return;
  }
}

void UpgradeItemPurchaseLevelTutorialController::OnPopupHide() {
  TutorialArrow* arrow = _screenArrow.Get();
  // Both fields are copied before the reset, which leaves no popup arrow recorded whichever check
  // below returns.
  const int index = _screenArrowLine;
  _screenArrow.Reset();
  _screenArrowLine = -1;
  if (!arrow || index < 0 || static_cast<size_t>(index) >= _lines.size()) return;
  // The arrow goes back only if the line still holds it.
  if (_lines[static_cast<size_t>(index)].arrow.Get() != arrow) return;
  if (Button* button = UpgradeButtonAt(static_cast<size_t>(index)))
    if (TutorialsView* tutorials = View()) tutorials->PlaceArrow(*arrow, button->GetObject());
}

void UpgradeItemPurchaseLevelTutorialController::OnUpgradeItemsBaseLevel(MergeableGeneratorController& line,
                                                                         int level) {
  if (level <= 1) return;
  for (size_t i = 0; i < _lines.size(); ++i) {
    // The flag makes a line count once: a rise from 1 to 2 adds one, a later rise to 3 adds
    // nothing.
    if (LineAt(i) != &line || _lines[i].upgraded) continue;
    ++_totalMerges;
    RegisterStepsThrough(kUpgradeSteps, static_cast<size_t>(_totalMerges));
    // Set before any arrow is removed, so CreateLineArrow refuses this line from here on.
    _lines[i].upgraded = true;
    const bool completed = TryComplete();
    RemoveArrow(i);
    _lines[i].upgrade.Remove();
    _lines[i].active.Remove();
    if (completed) return;
  }
}

bool UpgradeItemPurchaseLevelTutorialController::TryComplete() {
  // With three panels, two upgrades give 2 < 3 and the tutorial goes on; the third completes it.
  if (_totalMerges < static_cast<int>(_panels.size())) return false;
  for (size_t i = 0; i < _lines.size(); ++i) RemoveArrow(i);
  CompleteTutorial();
  return true;
}

void UpgradeItemPurchaseLevelTutorialController::Terminate() {
  TutorialController::Terminate();
  _show.Remove();
  _hide.Remove();
  // Only the subscriptions go. _lines keeps its size, so an arrow that arrives late still finds
  // its line's slot.
  for (auto& state : _lines) {
    state.upgrade.Remove();
    state.active.Remove();
  }
}

}  // namespace bw

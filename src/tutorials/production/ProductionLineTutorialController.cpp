// The production-line tutorial's walk over the lines and the steps of each.
#include "tutorials/production/ProductionLineTutorialController.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "production/module/MergeableGeneratorsController.h"

namespace bw {

// Walks the panels in order with two counters, _currentGenerator for the line and _currentStep for
// its stage: 0 unlock, 1 buy, 2 wait for goods. SetCurrentStep places the arrow and listens for
// the event that ends the stage; that event leads through NextStep, which registers the landmark
// and advances. After the last stage, or when a line cannot be shown, NextGenerator moves on, and
// past the last panel it completes the tutorial.
BW_COMPONENT(ProductionLineTutorialController, "ProductionLineTutorialController");

namespace {
// Each line's two, line by line.
constexpr EFirstTimeFlowStep kLineSteps[] = {
    EFirstTimeFlowStep::UnlockMealsGenerator_Press,    EFirstTimeFlowStep::ProduceMeal_Press,
    EFirstTimeFlowStep::UnlockStaffGenerator_Press,    EFirstTimeFlowStep::ProduceStaff_Press,
    EFirstTimeFlowStep::UnlockVehiclesGenerator_Press, EFirstTimeFlowStep::ProduceVehicle_Press};
constexpr EFirstTimeFlowStep UnlockStep(size_t line) { return kLineSteps[2 * line]; }
constexpr EFirstTimeFlowStep ProduceStep(size_t line) { return kLineSteps[2 * line + 1]; }
}  // namespace

void ProductionLineTutorialController::Describe(Fields& f) {
  f("_cameraMovementTime", _cameraMovementTime);
  f.Required("_mergeableGeneratorsModule", _mergeableGeneratorsModule);
  f("_orderedPanels", _orderedPanels);
  TutorialController::Describe(f);
  f.Required("_verticalDraggableCamera", _verticalDraggableCamera);
  f("_cameraHoldTime", _cameraHoldTime);
}

MergeableGeneratorPanel* ProductionLineTutorialController::PanelAt(int index) const {
  // Also covers -1, the value of _currentGenerator while no line is being taught.
  if (index < 0 || index >= static_cast<int>(_orderedPanels.size())) return nullptr;
  return _orderedPanels[static_cast<size_t>(index)].Get();
}

MergeableGeneratorController* ProductionLineTutorialController::LineAt(int index) const {
  MergeableGeneratorPanel* panel = PanelAt(index);
  MergeableGeneratorModel* model = panel ? panel->GetMergeableGeneratorModel() : nullptr;
  return model ? model->Controller() : nullptr;
}

std::span<const EFirstTimeFlowStep> ProductionLineTutorialController::StepsOfCompleteTutorial() const {
  // Two steps per panel, capped at the table's six: two panels give the first four.
  return std::span(kLineSteps).first(std::min(std::size(kLineSteps), 2 * _orderedPanels.size()));
}

void ProductionLineTutorialController::Initialize() {
  _currentGenerator = -1;
  for (auto& panel : _orderedPanels)
    if (panel) panel->GetObject().SetActive(false);
  for (int i = 0; i < static_cast<int>(_orderedPanels.size()); ++i) {
    MergeableGeneratorPanel* panel = PanelAt(i);
    if (!panel) continue;
    panel->GetObject().SetActive(true);
    MergeableGeneratorController* line = LineAt(i);
    if (!line) continue;
    if (line->ItemsBoughtTotalValue() != 0) {
      // A line that has produced before its turn has passed both its landmarks.
      if (i < 3) {
        RegisterStep(UnlockStep(i));
        RegisterStep(ProduceStep(i));
      }
      continue;
    }
    _currentGenerator = i;
    // A line that is already open starts at its buy button.
    _currentStep = line->Unlocked() ? 1 : 0;
    break;
  }
  // No line is left to teach. The flag was not raised in this run, so completion is told to leave
  // it alone.
  if (_currentGenerator < 0) {
    RemoveCurrentArrow();
    CompleteTutorial(false);
    return;
  }
  // Raised before the walk starts, because SetCurrentGenerator can skip through to completion,
  // which lowers the flag; raising it afterwards would leave it up.
  SetTutorialActive(true);
  SetCurrentGenerator();
}

void ProductionLineTutorialController::SetCurrentGenerator() {
  MergeableGeneratorPanel* panel = PanelAt(_currentGenerator);
  if (!panel) return NextGenerator();
  panel->GetObject().SetActive(true);
  // Cancels a camera move still waiting for the line before, which would otherwise scroll to the
  // wrong place later.
  _cameraHold.Stop();
  // The move may run after a delay, so the target is held by a handle and tested again in case the
  // panel is gone by then.
  auto move = [this, target = Handle<Object>(&panel->GetObject())] {
    VerticalDraggableCamera* camera = _verticalDraggableCamera.Get();
    if (camera && target) camera->DoMoveTo(target->Position().y, _cameraMovementTime);
  };
  // The first line is shown at once; a later one waits while the line before shows its first goods.
  if (_currentGenerator > 0 && _cameraHoldTime > 0)
    _cameraHold = GetEngine().Service<Routines>().Delay(*this, _cameraHoldTime, move);
  else
    move();
  // Only the camera waits; the arrow and handler of the new line are set up at once.
  SetCurrentStep();
}

void ProductionLineTutorialController::SetCurrentStep() {
  MergeableGeneratorPanel* panel = PanelAt(_currentGenerator);
  MergeableGeneratorController* line = LineAt(_currentGenerator);
  if (!panel || !line) return NextGenerator();
  switch (_currentStep) {
    case 0:
      // A line unlocked meanwhile (or for nothing) goes straight to its first item.
      if (line->Unlocked()) {
        _currentStep = 1;
        return SetCurrentStep();
      }
      PointAt(panel->UnlockButton());
      // Clears an earlier handler first, as the same stage may be entered more than once.
      _unlock.Remove();
      _unlock = line->OnUnlock.Subscribe(*this, &ProductionLineTutorialController::OnUnlock);
      return;
    case 1:
      // A line that was open before its turn has passed its unlock landmark all the same (refused when counted).
      if (_currentGenerator < 3) RegisterStep(UnlockStep(_currentGenerator));
      PointAt(panel->BuyItemButton());
      _itemAdd.Remove();
      _itemAdd = line->OnItemAdd.Subscribe(*this, &ProductionLineTutorialController::OnItemAdd);
      return;
    case 2:
      return;  // the warehouse is being watched since the item came
    // Reached when NextStep leaves stage 2, that is, after the first goods.
    default:
      return NextGenerator();
  }
}

void ProductionLineTutorialController::PointAt(Button* button) {
  RemoveCurrentArrow();
  TutorialsView* view = View();
  if (!button || !view) return;
  // The number ties the arrow to this request. From 0, RemoveCurrentArrow makes the counter 1 and
  // the request is 2; if the item is bought before the arrow arrives, the counter moves on to 3
  // and the late arrow is handed back.
  const unsigned request = ++_arrowRequest;
  view->CreateArrowOn(button->GetObject(), TutorialArrow::ESide::Top, *this, [this, request](TutorialArrow* arrow) {
    if (!arrow) return;
    if (request != _arrowRequest) {
      if (TutorialsView* v = View()) v->RemoveArrow(arrow);
      return;
    }
    _currentArrow.Reset(arrow);
  });
}

void ProductionLineTutorialController::RemoveCurrentArrow() {
  ++_arrowRequest;  // an arrow still on its way is no longer wanted
  // Read before the reset, which empties the handle.
  TutorialArrow* arrow = _currentArrow.Get();
  _currentArrow.Reset();
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
}

void ProductionLineTutorialController::OnUnlock() {
  _unlock.Remove();
  NextStep();
}

void ProductionLineTutorialController::OnItemAdd(MergeableGeneratorItemController& item) {
  _itemAdd.Remove();
  RemoveCurrentArrow();
  MergeableGeneratorController* line = item.GeneratorController();
  WarehouseController* warehouse = line ? line->TargetWarehouse() : nullptr;
  // Without a warehouse there is no delivery to wait for; NextGenerator registers the produce
  // landmark for this line.
  if (!warehouse) return NextGenerator();
  // Registers the produce landmark and enters stage 2, which sets up nothing itself; the handler
  // it waits on is added just below.
  NextStep();
  _amountChange.Remove();
  _amountChange = warehouse->OnAmountChange.Subscribe(*this, &ProductionLineTutorialController::OnAmountChange);
}

// The first change of the amount ends the wait, whatever its size or sign.
void ProductionLineTutorialController::OnAmountChange(WarehouseController&, double) {
  _amountChange.Remove();
  NextStep();
}

void ProductionLineTutorialController::NextStep() {
  // Registers the landmark of the stage being left, so this comes before the increment. Stage 2
  // has none.
  if (_currentGenerator >= 0 && _currentGenerator < 3) {
    if (_currentStep == 0) RegisterStep(UnlockStep(_currentGenerator));
    if (_currentStep == 1) RegisterStep(ProduceStep(_currentGenerator));
  }
  RemoveCurrentArrow();
  ++_currentStep;
  SetCurrentStep();
}

void ProductionLineTutorialController::NextGenerator() {
  // The line may be left from different stages, so the arrow and all three handlers are cleared
  // whichever are in use.
  RemoveCurrentArrow();
  _unlock.Remove();
  _itemAdd.Remove();
  _amountChange.Remove();
  // Kept before the increment, since the landmark below belongs to the line just left.
  const int finished = _currentGenerator;
  ++_currentGenerator;
  _currentStep = 0;
  // Already registered on the usual path (refused again); it counts for a line that delivers to no warehouse.
  if (finished >= 0 && finished < 3) RegisterStep(ProduceStep(finished));
  if (_currentGenerator < static_cast<int>(_orderedPanels.size())) {
    MergeableGeneratorController* line = LineAt(_currentGenerator);
    if (line && line->Unlocked()) _currentStep = 1;
    return SetCurrentGenerator();
  }
  _currentGenerator = -1;
  // The default argument also lowers the active flag raised in Initialize.
  CompleteTutorial();
}

void ProductionLineTutorialController::Terminate() {
  TutorialController::Terminate();
  // A delayed camera move must not outlive the tutorial.
  _cameraHold.Stop();
  _unlock.Remove();
  _itemAdd.Remove();
  _amountChange.Remove();
}

}  // namespace bw

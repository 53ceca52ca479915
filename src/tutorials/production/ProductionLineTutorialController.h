// ProductionLineTutorialController: introduces a restaurant's lines one at a time: the arrow on the unlock
// button, then on the buy button, the wait for the first goods in the line's warehouse, then the next line
// revealed and scrolled to. Its progress is read from the lines at every start.
#pragma once
#include <vector>

#include "engine/routines/Routine.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "tutorials/modules/TutorialController.h"

namespace bw {

class ProductionLineTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  int CurrentGenerator() const { return _currentGenerator; }
  int CurrentStep() const { return _currentStep; }
  TutorialArrow* CurrentArrow() const { return _currentArrow.Get(); }

 protected:
  void Initialize() override;
  std::span<const EFirstTimeFlowStep> StepsOfCompleteTutorial() const override;
  void Terminate() override;

 private:
  MergeableGeneratorController* LineAt(int index) const;
  MergeableGeneratorPanel* PanelAt(int index) const;
  void SetCurrentGenerator();
  void SetCurrentStep();
  void PointAt(Button* button);
  void RemoveCurrentArrow();
  void NextStep();
  void NextGenerator();
  void OnUnlock();
  void OnItemAdd(MergeableGeneratorItemController& item);
  void OnAmountChange(WarehouseController& warehouse, double change);

  float _cameraMovementTime = 0.6f;
  // How long the camera stays on a line that just delivered, so its first goods are seen, before it moves on.
  float _cameraHoldTime = 0;
  RoutineHandle _cameraHold;
  AssetRef<MergeableGeneratorsModule> _mergeableGeneratorsModule;
  std::vector<Ref<MergeableGeneratorPanel>> _orderedPanels;
  Ref<VerticalDraggableCamera> _verticalDraggableCamera;

  int _currentGenerator = -1;
  int _currentStep = 0;
  Handle<TutorialArrow> _currentArrow;
  // Tells an arrow that arrives late for a step already left.
  unsigned _arrowRequest = 0;
  Subscription _unlock, _itemAdd, _amountChange;
};

}  // namespace bw

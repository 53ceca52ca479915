// MergeTutorialController: teaches the first merge of every line: a hand glides from the first base item on the
// board to the last and follows them when they move; a line with a single item gets an arrow on its buy
// button first, so the second item to merge with is one tap away. Progress is read from the lines at start.
#pragma once
#include <vector>

#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "tutorials/modules/TutorialController.h"

namespace bw {

class MergeTutorialController : public TutorialController {
 public:
  void Describe(Fields& f) override;
  TutorialHand* HandAt(size_t index) const { return index < _lines.size() ? _lines[index].hand.Get() : nullptr; }
  TutorialArrow* BuyArrowAt(size_t index) const {
    return index < _lines.size() ? _lines[index].buyArrow.Get() : nullptr;
  }
  int TotalMerges() const { return _totalMerges; }

 protected:
  void Initialize() override;
  std::span<const EFirstTimeFlowStep> StepsOfCompleteTutorial() const override;
  void Terminate() override;

 private:
  // One line's marker, what is on its way to it, and its handlers.
  struct LineState {
    HandRequest hand;
    ArrowRequest buyArrow;
    bool merged = false;
    Subscription itemAdd, itemMove, itemMerge;
  };
  void WaitForPanels();
  void CountPanelSetup();
  void Begin();
  int IndexOf(const MergeableGeneratorController* line) const;
  MergeableGeneratorController* LineAt(size_t index) const;
  void TryCreateHand(size_t index);
  void PointAtBuyButton(size_t index);
  void RemoveBuyArrow(size_t index);
  void RemoveHand(size_t index);
  void OnItemMove(MergeableGeneratorController& line, int from, int to);
  void OnItemMerge(size_t index, MergeableGeneratorItemController& source, MergeableGeneratorItemController& target);
  void MoveCameraToNextLine();
  bool TryComplete();
  void Complete();

  std::vector<Ref<MergeableGeneratorPanel>> _panels;
  Ref<VerticalDraggableCamera> _verticalDraggableCamera;
  float _cameraMovementTime = 0.6f;

  std::vector<LineState> _lines;
  std::vector<Subscription> _panelSetups;
  int _totalMerges = 0;
  int _mergePanelsSetup = 0;
};

}  // namespace bw

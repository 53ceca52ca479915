// The bubble with an item's name and stats that a tap on a board item opens: it points at the slot, stays inside
// the screen and off the board's tab, and closes by itself or at the next touch.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/input/PointerEvents.h"
#include "engine/routines/Routine.h"
#include "framework/behaviours/Behaviours.h"
#include "production/board/MergeableGeneratorPanel.h"

namespace bw {

class MergeableGeneratorItemStatPanel;
class MergeableGeneratorStatIconsSheet;

class MergeableGeneratorItemInfoTooltip : public UiBehaviour, public IItemInfoTooltip {
 public:
  void Describe(Fields& f) override;
  void ShowItemInfo(MergeableGeneratorSlotPanel& slot) override;
  void Hide();
  bool Shown() const { return _panel && _panel->ActiveSelf(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Object> _panel;
  Ref<Object> _tooltipArrow;
  Ref<Text> _itemName;  // the item's own name, over its stats
  std::vector<Ref<MergeableGeneratorItemStatPanel>> _panels;
  Ref<MergeableGeneratorStatIconsSheet> _mergeableGeneratorStatIconsSheet;
  float _margin = 20;
  float _topMargin = 0;  // reference pixels kept clear at the top (the HUD's bar)
  float _timeToHide = 3;
  float _yOffset = 10;
  float _panelYOffset = 0;
  RoutineHandle _timer;
  Handle<MergeableGeneratorItemController> _currentItem;
  glm::vec3 _panelTargetPosition{0, 0, 0}, _arrowTargetPosition{0, 0, 0};
  bool _wasTouching = false;
};

}  // namespace bw

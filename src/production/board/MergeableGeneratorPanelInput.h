// Touches on one merge board: a tap shows an item or opens a box or buys the slot on sale; a drag carries a copy
// of an item, glows over a merge partner and on release merges the two or moves the item.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/input/PointerEvents.h"
#include "framework/behaviours/Behaviours.h"
#include "production/board/MergeHoverEffect.h"

namespace bw {

class MergeableGeneratorPanel;
class MergeableGeneratorSlotPanel;
class MergeableGeneratorItemPanel;

class MergeableGeneratorPanelInput : public UiBehaviour,
                                     public IPointerDownHandler,
                                     public IPointerUpHandler,
                                     public IPointerClickHandler,
                                     public IBeginDragHandler,
                                     public IDragHandler,
                                     public IEndDragHandler {
 public:
  void Describe(Fields& f) override;
  void Setup(MergeableGeneratorPanel& context);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  // Slot look-ups at a world point: a press or tap, and a drop or glow with an optional level.
  MergeableGeneratorSlotPanel* GetNearestSlotInRange(glm::vec2 point, bool mustBeUnlocked) const;
  MergeableGeneratorSlotPanel* GetNearestSlotInRange(glm::vec2 point, bool forceLevel, int level,
                                                     const MergeableGeneratorSlotPanel* slotToTryToIgnore) const;
  bool InRange(glm::vec2 distance) const;
  bool Dragging() const { return _dragItem.Get() != nullptr; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StopDrag();
  void ReleaseCopy();
  void SetGlow(float alpha, glm::vec3 position, bool shown);

  float _range = 0.8f;
  float _dragSmooth = 25;
  Ref<MergeHoverEffect> _mergeHoverEffect;
  float _relativeDistanceToFullyShowHoverEffect = 0.4f;
  float _maxRelativeDistanceToShowHoverEffect = 1.2f;

  Handle<MergeableGeneratorPanel> _context;
  Handle<MergeableGeneratorItemPanel> _dragItem;
  Handle<MergeableGeneratorSlotPanel> _currentDragSlot;
  bool _lockingMovement = false;
  bool _touching = false;
  bool _picking = false;
  glm::vec2 _touch{0, 0};
};

}  // namespace bw

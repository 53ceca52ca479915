// PointerTrigger: raises an event for each pointer event on its object, for content and code to subscribe to.
// Unless it takes drags itself, it passes them on to the next drag handler above (a scroll view keeps scrolling).
#pragma once
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"

namespace bw {

class PointerTrigger : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IInitializePotentialDragHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler {
 public:
  void Describe(Fields& fields) override;
  bool TakesDrags() const { return _takesDrags; }
  void SetTakesDrags(bool takes) { _takesDrags = takes; }

  Event<PointerEventData&> Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Scroll;

  void OnPointerDown(PointerEventData& data) override { Down.Raise(data); }
  void OnPointerUp(PointerEventData& data) override { Up.Raise(data); }
  void OnPointerClick(PointerEventData& data) override { Click.Raise(data); }
  void OnPointerEnter(PointerEventData& data) override { Enter.Raise(data); }
  void OnPointerExit(PointerEventData& data) override { Exit.Raise(data); }
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  Object* Above() const { return GetObject().Parent(); }
  bool _takesDrags = false;
};

}  // namespace bw

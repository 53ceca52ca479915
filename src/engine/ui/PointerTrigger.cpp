// PointerTrigger: its events, and drags handed upward when it does not take them.
#include "engine/ui/PointerTrigger.h"

#include "engine/scene/Object.h"

namespace bw {

// Begin, drag and end calls either raise the trigger's own events or go through Above() to a
// handler further up, as _takesDrags decides. With the flag set, the potential-drag call does
// nothing. The flag is read afresh in each call, so change it between drags, or one receiver gets
// the begin and another the end.
BW_COMPONENT(PointerTrigger, "PointerTrigger");

void PointerTrigger::Describe(Fields& fields) {
  fields("takesDrags", _takesDrags);
  fields.Action("Click", [this] {
    PointerEventData data;
    Click.Raise(data);
  });
}

void PointerTrigger::OnInitializePotentialDrag(PointerEventData& data) {
  if (!_takesDrags)
    PointerEvents::ExecuteHierarchy<IInitializePotentialDragHandler>(
        Above(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void PointerTrigger::OnBeginDrag(PointerEventData& data) {
  if (_takesDrags)
    BeginDrag.Raise(data);
  else
    PointerEvents::ExecuteHierarchy<IBeginDragHandler>(Above(), data, &IBeginDragHandler::OnBeginDrag);
}

void PointerTrigger::OnDrag(PointerEventData& data) {
  if (_takesDrags)
    Drag.Raise(data);
  else
    PointerEvents::ExecuteHierarchy<IDragHandler>(Above(), data, &IDragHandler::OnDrag);
}

void PointerTrigger::OnEndDrag(PointerEventData& data) {
  if (_takesDrags)
    EndDrag.Raise(data);
  else
    PointerEvents::ExecuteHierarchy<IEndDragHandler>(Above(), data, &IEndDragHandler::OnEndDrag);
}

void PointerTrigger::OnScroll(PointerEventData& data) {
  // Raised and then passed on whatever _takesDrags says, so listening here does not keep the
  // scroll from handlers above.
  Scroll.Raise(data);
  PointerEvents::ExecuteHierarchy<IScrollHandler>(Above(), data, &IScrollHandler::OnScroll);
}

}  // namespace bw

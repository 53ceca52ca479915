// The arrow's trips between the HUD button and its popup.
#include "tutorials/view/PopupArrow.h"

namespace bw {

void PopupArrow::Begin(TutorialsView* view, const Owner& owner, Object* hudButton, TutorialArrow::ESide side,
                       Event<>* show, Event<>* hide) {
  _view.Reset(view);
  _hudButton.Reset(hudButton);
  _side = side;
  if (view && hudButton) {
    // Set before the call, since CreateArrow may call back at once, and Arrived sends back an
    // arrow that finds this false.
    _pending = true;
    view->CreateArrow(hudButton, {0, 0, 0}, false, owner, [this](TutorialArrow* arrow) { Arrived(arrow); });
  }
  if (show) _show = show->Subscribe(owner, [this] { OnPopupShow(); });
  if (hide) _hide = hide->Subscribe(owner, [this] { OnPopupHide(); });
}

void PopupArrow::Arrived(TutorialArrow* arrow) {
  if (!arrow) return;
  // Remove was called during the wait; the view already counts the arrow as out, so it must be
  // handed back.
  if (!_pending) {
    if (TutorialsView* view = _view.Get()) view->RemoveArrow(arrow);
    return;
  }
  _pending = false;
  _arrow.Reset(arrow);
  if (Object* rest = _hudButton.Get()) PlaceOn(*arrow, *rest, _side);
  // The popup may have opened while the arrow was on its way.
  if (_popupVisible && _popupVisible()) OnPopupShow();
}

void PopupArrow::OnPopupShow() {
  TutorialArrow* arrow = _arrow.Get();
  Object* target = _popupTarget ? _popupTarget() : nullptr;
  // A popup shown before the arrow comes changes nothing here; Arrived catches up. With no button
  // picked, the arrow stays where it is.
  if (!arrow || !target) return;
  PlaceOn(*arrow, *target, TutorialArrow::ESide::Top);
}

void PopupArrow::OnPopupHide() {
  TutorialArrow* arrow = _arrow.Get();
  Object* rest = _hudButton.Get();
  if (!arrow || !rest) return;
  PlaceOn(*arrow, *rest, _side);
}

void PopupArrow::PlaceOn(TutorialArrow& arrow, Object& target, TutorialArrow::ESide side) {
  // The side is only the first one tried: the view may later settle on another with more room.
  if (TutorialsView* view = _view.Get()) view->PlaceArrow(arrow, target, side);
}

void PopupArrow::Remove() {
  _pending = false;
  TutorialArrow* arrow = _arrow.Get();
  // Show and hide stay subscribed until Stop; with the handle empty they cannot move an arrow
  // already given back.
  _arrow.Reset();
  if (TutorialsView* view = _view.Get()) view->RemoveArrow(arrow);
}

// The arrow stays where it stands; only Remove gives it back.
void PopupArrow::Stop() {
  _show.Remove();
  _hide.Remove();
}

}  // namespace bw

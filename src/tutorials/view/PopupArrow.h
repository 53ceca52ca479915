// PopupArrow: a tutorial's one arrow that rests beside a HUD button and, while that button's popup is open, sits
// on a button inside the popup; it goes back to the HUD button when the popup closes.
#pragma once
#include <functional>

#include "engine/ui/Button.h"
#include "tutorials/view/TutorialsView.h"

namespace bw {

class PopupArrow {
 public:
  // Asks the view for the arrow and follows the popup; pick names the popup screen's button to point at.
  template <class V, class Pick>
  void Start(TutorialsView* view, const Owner& owner, Object* hudButton, TutorialArrow::ESide side, V* popup,
             Pick pick) {
    Handle<V> shown(popup);
    _popupVisible = [shown] { return shown && shown->IsVisible(); };
    _popupTarget = [shown, pick]() -> Object* {
      auto* screen = shown ? shown->Screen() : nullptr;
      Button* button = screen ? pick(*screen) : nullptr;
      return button ? &button->GetObject() : nullptr;
    };
    Begin(view, owner, hudButton, side, popup ? &popup->OnShow : nullptr, popup ? &popup->OnHide : nullptr);
  }
  // Takes the arrow back; one still on its way is sent back when it comes.
  void Remove();
  // Stops following the popup.
  void Stop();
  TutorialArrow* Arrow() const { return _arrow.Get(); }

 private:
  void Begin(TutorialsView* view, const Owner& owner, Object* hudButton, TutorialArrow::ESide side, Event<>* show,
             Event<>* hide);
  void Arrived(TutorialArrow* arrow);
  void OnPopupShow();
  void OnPopupHide();
  void PlaceOn(TutorialArrow& arrow, Object& target, TutorialArrow::ESide side);

  Handle<TutorialsView> _view;
  Handle<Object> _hudButton;
  TutorialArrow::ESide _side = TutorialArrow::ESide::Top;
  std::function<bool()> _popupVisible;
  std::function<Object*()> _popupTarget;
  Handle<TutorialArrow> _arrow;
  bool _pending = false;
  Subscription _show, _hide;
};

}  // namespace bw

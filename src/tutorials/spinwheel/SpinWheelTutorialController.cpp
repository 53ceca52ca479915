// The wheel tutorial's one arrow: beside the HUD button, over the free spin while the popup is open.
#include "tutorials/spinwheel/SpinWheelTutorialController.h"

#include "engine/ui/Button.h"

namespace bw {

BW_COMPONENT(SpinWheelTutorialController, "SpinWheelTutorialController");

void SpinWheelTutorialController::Describe(Fields& f) {
  f.Required("_spinWheelModule", _spinWheelModule);
  TutorialController::Describe(f);
  f("_spinWheelView", _spinWheelView);
  f("_spinWheelButton", _spinWheelButton);
}

void SpinWheelTutorialController::Initialize() {
  Object* button = _spinWheelButton.Get();
  if (TutorialsView* view = View(); view && button) {
    _arrowPending = true;
    // The button stands at the screen's left edge: the arrow rests at its right, pointing left.
    view->CreateArrow(button, TutorialsView::RightOf(*button), false, *this, [this](TutorialArrow* arrow) {
      if (!arrow) return;
      if (!_arrowPending) {
        if (TutorialsView* v = View()) v->RemoveArrow(arrow);
        return;
      }
      _arrowPending = false;
      _arrow.Reset(arrow);
      if (Object* rest = _spinWheelButton.Get()) TutorialsView::PlaceArrow(*arrow, *rest, TutorialArrow::ESide::Right);
      auto* popup = _spinWheelView.Get();
      if (popup && popup->IsVisible()) OnPopupShow();
    });
  }
  if (auto* popup = _spinWheelView.Get()) {
    _show = popup->OnShow.Subscribe(*this, &SpinWheelTutorialController::OnPopupShow);
    _hide = popup->OnHide.Subscribe(*this, &SpinWheelTutorialController::OnPopupHide);
  }
  auto* module = _spinWheelModule.Get();
  if (auto* wheel = module ? module->Controller() : nullptr)
    _spin = wheel->OnSpin.Subscribe(*this, [this](SpinWheelSector&) { OnSpin(); });
}

void SpinWheelTutorialController::OnPopupShow() {
  TutorialArrow* arrow = _arrow.Get();
  auto* popup = _spinWheelView.Get();
  auto* screen = popup ? popup->Screen() : nullptr;
  Button* free = screen ? screen->FreeSpinButton() : nullptr;
  if (!arrow || !free) return;
  TutorialsView::PlaceArrow(*arrow, free->GetObject());
}

void SpinWheelTutorialController::OnPopupHide() {
  TutorialArrow* arrow = _arrow.Get();
  Object* button = _spinWheelButton.Get();
  if (!arrow || !button) return;
  TutorialsView::PlaceArrow(*arrow, *button, TutorialArrow::ESide::Right);
}

void SpinWheelTutorialController::OnSpin() {
  _arrowPending = false;
  TutorialArrow* arrow = _arrow.Get();
  _arrow.Reset();
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
  CompleteTutorial(false);
}

void SpinWheelTutorialController::Terminate() {
  TutorialController::Terminate();
  _show.Remove();
  _hide.Remove();
  _spin.Remove();
}

}  // namespace bw

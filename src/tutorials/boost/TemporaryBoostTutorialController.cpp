// The boost tutorial's one arrow and its trips into the popup and back.
#include "tutorials/boost/TemporaryBoostTutorialController.h"

#include "engine/ui/Button.h"
#include "production/boost/TemporaryBoostController.h"

namespace bw {

BW_COMPONENT(TemporaryBoostTutorialController, "TemporaryBoostTutorialController");

void TemporaryBoostTutorialController::Describe(Fields& f) {
  f("_temporaryBoostModule", _temporaryBoostModule);
  TutorialController::Describe(f);
  f("_temporaryBoostVideoRewardedView", _temporaryBoostVideoRewardedView);
  f("_paidBoostButtonPanel", _paidBoostButtonPanel);
  f("_arrowFromTheRight", _arrowFromTheRight);
}

void TemporaryBoostTutorialController::Initialize() {
  // A boost the player found before this tutorial's turn (from the popup or a welcome-back) has taught it already.
  auto* boostModule = _temporaryBoostModule.Get();
  if (auto* boost = boostModule ? boostModule->Controller() : nullptr; boost && boost->IsBoostActive()) {
    CompleteTutorial(false);
    return;
  }
  Object* panel = _paidBoostButtonPanel.Get();
  if (TutorialsView* view = View(); view && panel) {
    _arrowPending = true;
    view->CreateArrow(panel, _arrowFromTheRight ? TutorialsView::RightOf(*panel) : TutorialsView::TopOf(*panel), false,
                      *this, [this](TutorialArrow* arrow) {
                        if (!arrow) return;
                        if (!_arrowPending) {
                          if (TutorialsView* v = View()) v->RemoveArrow(arrow);
                          return;
                        }
                        _arrowPending = false;
                        _arrow.Reset(arrow);
                        if (Object* rest = _paidBoostButtonPanel.Get())
                          TutorialsView::PlaceArrow(*arrow, *rest, Side());
                        // The popup may have opened while the arrow was on its way.
                        auto* popup = _temporaryBoostVideoRewardedView.Get();
                        if (popup && popup->IsVisible()) OnPopupShow();
                      });
  }
  if (auto* popup = _temporaryBoostVideoRewardedView.Get()) {
    _show = popup->OnShow.Subscribe(*this, &TemporaryBoostTutorialController::OnPopupShow);
    _hide = popup->OnHide.Subscribe(*this, &TemporaryBoostTutorialController::OnPopupHide);
  }
  auto* module = _temporaryBoostModule.Get();
  if (auto* boost = module ? module->Controller() : nullptr)
    _boostAdded = boost->OnActiveBoostAdded.Subscribe(*this, &TemporaryBoostTutorialController::OnActiveBoostAdded);
}

void TemporaryBoostTutorialController::OnPopupShow() {
  TutorialArrow* arrow = _arrow.Get();
  auto* popup = _temporaryBoostVideoRewardedView.Get();
  auto* screen = popup ? popup->Screen() : nullptr;
  Button* watch = screen ? screen->WatchVideoButton() : nullptr;
  if (!arrow || !watch) return;
  TutorialsView::PlaceArrow(*arrow, watch->GetObject());
}

void TemporaryBoostTutorialController::OnPopupHide() {
  TutorialArrow* arrow = _arrow.Get();
  Object* panel = _paidBoostButtonPanel.Get();
  if (!arrow || !panel) return;
  TutorialsView::PlaceArrow(*arrow, *panel, Side());
}

void TemporaryBoostTutorialController::OnActiveBoostAdded(float) {
  _arrowPending = false;
  TutorialArrow* arrow = _arrow.Get();
  _arrow.Reset();
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
  CompleteTutorial(false);
}

void TemporaryBoostTutorialController::Terminate() {
  TutorialController::Terminate();
  _show.Remove();
  _hide.Remove();
  _boostAdded.Remove();
}

}  // namespace bw

// The calendar tutorial's one arrow: beside the HUD button, over the take button while the calendar is open.
#include "tutorials/daily/DailyRewardTutorialController.h"

#include "engine/ui/Button.h"

namespace bw {

BW_COMPONENT(DailyRewardTutorialController, "DailyRewardTutorialController");

void DailyRewardTutorialController::Describe(Fields& f) {
  f.Required("_dailyRewardModule", _dailyRewardModule);
  TutorialController::Describe(f);
  f.Required("_dailyRewardView", _dailyRewardView);
  f.Required("_dailyRewardButton", _dailyRewardButton);
}

void DailyRewardTutorialController::Initialize() {
  Object& button = *_dailyRewardButton.Get();
  _arrowPending = true;
  // The button stands near the screen's left edge: the arrow rests at its right, pointing left.
  View()->CreateArrow(&button, TutorialsView::RightOf(button), false, *this, [this](TutorialArrow* arrow) {
    if (!arrow) return;
    if (!_arrowPending) {
      if (TutorialsView* v = View()) v->RemoveArrow(arrow);
      return;
    }
    _arrowPending = false;
    _arrow.Reset(arrow);
    if (Object* rest = _dailyRewardButton.Get()) TutorialsView::PlaceArrow(*arrow, *rest, TutorialArrow::ESide::Right);
    if (auto* popup = _dailyRewardView.Get(); popup && popup->IsVisible()) OnPopupShow();
  });
  // Unlike the wheel's, these listen from the request on: the arrow's steps wait for the arrow themselves.
  DailyRewardView& popup = *_dailyRewardView.Get();
  _show = popup.OnShow.Subscribe(*this, &DailyRewardTutorialController::OnPopupShow);
  _hide = popup.OnHide.Subscribe(*this, &DailyRewardTutorialController::OnPopupHide);
  if (auto* ladder = _dailyRewardModule->Controller())
    _take = ladder->OnTakeReward.Subscribe(*this, [this](IRewardController&) { OnTakeReward(); });
}

void DailyRewardTutorialController::OnPopupShow() {
  TutorialArrow* arrow = _arrow.Get();
  auto* popup = _dailyRewardView.Get();
  auto* screen = popup ? popup->Screen() : nullptr;
  Button* take = screen ? screen->TakeButton() : nullptr;
  if (!arrow || !take) return;
  TutorialsView::PlaceArrow(*arrow, take->GetObject());
}

void DailyRewardTutorialController::OnPopupHide() {
  TutorialArrow* arrow = _arrow.Get();
  Object* button = _dailyRewardButton.Get();
  if (!arrow || !button) return;
  TutorialsView::PlaceArrow(*arrow, *button, TutorialArrow::ESide::Right);
}

void DailyRewardTutorialController::OnTakeReward() {
  _arrowPending = false;
  TutorialArrow* arrow = _arrow.Get();
  _arrow.Reset();
  if (TutorialsView* view = View()) view->RemoveArrow(arrow);
  CompleteTutorial(false);
}

void DailyRewardTutorialController::Terminate() {
  TutorialController::Terminate();
  _show.Remove();
  _hide.Remove();
  _take.Remove();
}

}  // namespace bw

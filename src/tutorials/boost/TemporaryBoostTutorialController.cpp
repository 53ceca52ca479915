// The boost tutorial's one arrow and its trips into the popup and back.
#include "tutorials/boost/TemporaryBoostTutorialController.h"

#include "production/boost/TemporaryBoostController.h"

namespace bw {

BW_COMPONENT(TemporaryBoostTutorialController, "TemporaryBoostTutorialController");

void TemporaryBoostTutorialController::Describe(Fields& f) {
  f.Required("_temporaryBoostModule", _temporaryBoostModule);
  TutorialController::Describe(f);
  f.Required("_temporaryBoostVideoRewardedView", _temporaryBoostVideoRewardedView);
  f.Required("_paidBoostButtonPanel", _paidBoostButtonPanel);
  f("_arrowFromTheRight", _arrowFromTheRight);
}

void TemporaryBoostTutorialController::Initialize() {
  // A boost the player found before this tutorial's turn (from the popup or a welcome-back) has taught it already.
  auto* boostModule = _temporaryBoostModule.Get();
  if (auto* boost = boostModule ? boostModule->Controller() : nullptr; boost && boost->IsBoostActive()) {
    CompleteTutorial(false);
    return;
  }
  _popupArrow.Start(View(), *this, _paidBoostButtonPanel.Get(), Side(), _temporaryBoostVideoRewardedView.Get(),
                    [](TemporaryBoostVideoRewardedScreen& screen) { return screen.WatchVideoButton(); });
  auto* module = _temporaryBoostModule.Get();
  if (auto* boost = module ? module->Controller() : nullptr)
    _boostAdded = boost->OnActiveBoostAdded.Subscribe(*this, &TemporaryBoostTutorialController::OnActiveBoostAdded);
}

void TemporaryBoostTutorialController::OnActiveBoostAdded(float) {
  _popupArrow.Remove();
  CompleteTutorial(false);
}

void TemporaryBoostTutorialController::Terminate() {
  TutorialController::Terminate();
  _popupArrow.Stop();
  _boostAdded.Remove();
}

}  // namespace bw

// The calendar's view: the HUD state around a showing, and the screen's place on the stack.
#include "liveops/daily/DailyRewardView.h"

namespace bw {

BW_COMPONENT(DailyRewardView, "DailyRewardView");

void DailyRewardView::Describe(Fields& f) {
  View<DailyRewardScreen>::Describe(f);
  f("_dailyRewardModule", _dailyRewardModule);
  f("_rewardView", _rewardView);
  f("_actionFailedTooltip", _actionFailedTooltip);
  f("_header", _header);
  f("_objectsToDisable", _objectsToDisable);
  f("_spinWheelTicketsPanel", _spinWheelTicketsPanel);
}

void DailyRewardView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    auto* screen = Screen();
    // The check comes before SaveState: saving during a showing would record the tickets panel as
    // active, since the first save switched it on, and HideStart would then leave it on.
    if (!screen || screen->IsVisible()) return;
    SaveState();
    if (screen->Show()) OnScreenShown(ViewManager::EScreen::DailyReward);
  });
}

void DailyRewardView::SaveState() {
  // Until HideEnd clears the flag, a further save keeps the first recording of these objects. The
  // tickets panel stands outside the guard, because HideStart has already put it back by then.
  if (!_hasPreviousStates) {
    _previousObjectsToDisableActive.clear();
    // An unset reference is stored as false rather than skipped, so index i here matches index i
    // of _objectsToDisable.
    for (auto& object : _objectsToDisable) _previousObjectsToDisableActive.push_back(object && object->ActiveSelf());
    _hasPreviousStates = true;
  }
  if (_spinWheelTicketsPanel) {
    _previousSpinWheelTicketPanelActive = _spinWheelTicketsPanel->ActiveSelf();
    _spinWheelTicketsPanel->SetActive(true);
  }
}

void DailyRewardView::InitializeScreen(DailyRewardScreen& screen) {
  View<DailyRewardScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void DailyRewardView::HideStart() {
  if (_spinWheelTicketsPanel) _spinWheelTicketsPanel->SetActive(_previousSpinWheelTicketPanelActive);
  View<DailyRewardScreen>::HideStart();
}

void DailyRewardView::HideEnd() {
  if (auto* screen = Screen()) screen->Dispose();
  // Clearing the flag makes the next SaveState read the objects afresh.
  _hasPreviousStates = false;
  _previousObjectsToDisableActive.clear();
  View<DailyRewardScreen>::HideEnd();
}

}  // namespace bw

// The road vehicle's two looks and its tap into the enter popup.
#include "runner/OpenEnterEventGameScreenButton.h"

#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGameEnterView.h"

namespace bw {

BW_COMPONENT(OpenEnterEventGameScreenButton, "OpenEnterEventGameScreenButton");

void OpenEnterEventGameScreenButton::Describe(Fields& f) {
  f("_moveCarrier", _moveCarrier);
  f("_parkedCarrier", _parkedCarrier);
  f.Action("OpenEventGameEnterScreen", [this] { OpenEventGameEnterScreen(); });
}

void OpenEnterEventGameScreenButton::Setup(std::shared_ptr<SeasonEvent> seasonEvent,
                                           const EventGameViewModel& eventGameViewModel, EventGame& eventGame,
                                           EventGameEnterView* eventGameEnterView) {
  _seasonEvent = std::move(seasonEvent);
  _eventGameViewModel = &eventGameViewModel;
  _eventGame = &eventGame;
  _eventGameEnterView.Reset(eventGameEnterView);
  SetMoveCarrier();
}

void OpenEnterEventGameScreenButton::SetMoveCarrier() { Show(false); }

void OpenEnterEventGameScreenButton::SetParkedCarrier() { Show(true); }

void OpenEnterEventGameScreenButton::Show(bool parked) {
  _parked = parked;
  // The parked look holds what a tap lands on, so a vehicle on the move lets taps through to the world.
  for (auto& o : _moveCarrier)
    if (o) o->SetActive(!parked);
  for (auto& o : _parkedCarrier)
    if (o) o->SetActive(parked);
}

void OpenEnterEventGameScreenButton::OpenEventGameEnterScreen() {
  if (!_parked || !_eventGame || !_seasonEvent || !_eventGameViewModel) return;
  if (!_eventGame->Active() || _seasonEvent->Ended()) return;
  if (auto* view = _eventGameEnterView.Get()) view->Show(_seasonEvent, *_eventGame, *_eventGameViewModel);
}

}  // namespace bw

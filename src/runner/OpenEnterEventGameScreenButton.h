// A runner game's vehicle on the restaurant's road: it wears its driving look while it comes and goes and its
// parked look while it waits, and a tap on it while parked opens the game's enter popup, as long as the game and
// its season are still open.
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EventGame;
class EventGameEnterView;
class EventGameViewModel;
class SeasonEvent;

class OpenEnterEventGameScreenButton : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  // The season is held, so the game stays readable while the vehicle drives off after the season's end.
  void Setup(std::shared_ptr<SeasonEvent> seasonEvent, const EventGameViewModel& eventGameViewModel,
             EventGame& eventGame, EventGameEnterView* eventGameEnterView);
  void SetMoveCarrier();
  void SetParkedCarrier();
  void OpenEventGameEnterScreen();
  EventGame* GetEventGame() const { return _eventGame; }
  bool Parked() const { return _parked; }

 private:
  void Show(bool parked);

  std::vector<Ref<Object>> _moveCarrier;
  std::vector<Ref<Object>> _parkedCarrier;
  EventGame* _eventGame = nullptr;
  Handle<EventGameEnterView> _eventGameEnterView;
  std::shared_ptr<SeasonEvent> _seasonEvent;
  const EventGameViewModel* _eventGameViewModel = nullptr;
  bool _parked = false;
};

}  // namespace bw

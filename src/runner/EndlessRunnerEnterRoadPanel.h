// The runner's lane at the foot of the restaurant's road: while a season's runner game is open, its vehicle drives
// in, parks and waits to be tapped; when the game ends it drives off, and once no vehicle is left the lane goes and
// the road closes up. A vehicle is counted from its load until it starts to leave, once however often it is sent
// off; the next one parks in the lowest place that no staying vehicle holds, so two never share a place.
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/view/EventGameEntry.h"
#include "seasons/view/EventGameViewModel.h"
#include "seasons/view/FirstTimeFlowGate.h"

namespace bw {

class EventGame;
class EventGameEnterView;
class OpenEnterEventGameScreenButton;
class RoadLanesView;
class SeasonEvent;

class EndlessRunnerEnterRoadPanel : public WorldBehaviour, public IEventGameRoadLane {
 public:
  static constexpr float kOffRoad = 12.5f;  // world units beside a parking place, past the widest screen's edge
  static constexpr float kDriveTime = 2.f;

  // With the vehicle's object: raised when it has parked, and before it leaves or is released.
  Event<Object&> OnAddButton;
  Event<Object&> OnRemoveButton;

  void Describe(Fields& f) override;
  Event<Object&>& ButtonAdded() override { return OnAddButton; }
  Event<Object&>& ButtonRemoved() override { return OnRemoveButton; }
  std::vector<Object*> ButtonObjects() const override;
  // Every vehicle there is, driving or parked, in the order they were asked for.
  std::vector<OpenEnterEventGameScreenButton*> Buttons() const;
  // What content sets, for a lane made in code.
  void SetParts(SeasonEventsModule* module, EventGameStylesheet* styles, EventGameEnterView* enterView, Object* panel,
                Object* background, const std::vector<Object*>& places, RoadLanesView* road = nullptr);
  int ActiveGames() const { return _activeGames; }
  bool LaneShown() const { return _laneShown; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Vehicle {
    EventGame* game = nullptr;
    std::shared_ptr<SeasonEvent> season;  // keeps the game alive until its vehicle is gone
    const EventGameViewModel* skin = nullptr;
    size_t place = 0;
    OperationPtr load;  // while the vehicle is still loading
    Handle<OpenEnterEventGameScreenButton> button;
    TweenHandle move;
    bool departing = false;
    bool announced = false;  // its arrival has been raised
    uint64_t parkedAt = 0;
  };

  void Initialize();
  void SetEvent(SeasonEvent& season);
  void SetEventAndAnimateEventGames(SeasonEvent& season) { SetEvent(season); }
  void SetEventToNull();
  void CreateEventGameButtonAndAnimate(EventGame& game);
  void OnVehicleLoaded(EventGame* game, OpenEnterEventGameScreenButton* button);
  void Park(EventGame* game);
  void HideEventGameButtonAndAnimate(EventGame& game);
  void HideEventGameButton(EventGame* game);
  // Raises the leaving of a vehicle whose parking was raised.
  void Announce(Vehicle& vehicle);
  void ShowLane();
  void HideLane();
  void HideLaneIfEmpty();
  Vehicle* Find(const EventGame* game);

  AssetRef<SeasonEventsModule> _seasonEventsModule;
  Ref<RoadLanesView> _roadLanesView;
  AssetRef<EventGameStylesheet> _eventGameStylesheet;
  AssetRef<GameStateModule> _gameStateModule;
  Ref<EventGameEnterView> _eventGameEnterView;
  Ref<Object> _endlessRunnerRoadPanel;
  Ref<Object> _endlessRunnerRoadBackground;
  std::vector<Ref<Object>> _carrierPositions;

  int _activeGames = 0;
  std::shared_ptr<SeasonEvent> _currentEvent;
  std::vector<Vehicle> _vehicles;
  std::vector<Subscription> _gameSubscriptions;
  Subscription _moduleReady, _startEvent, _endEvent;
  FirstTimeFlowGate _flow;
  uint64_t _parkings = 0;
  bool _laneShown = false;
};

}  // namespace bw

// The runner lane's vehicles: loaded into a free parking place, driven in and parked, driven off and released,
// and the lane pushed into the road while any of them is there.
#include "runner/EndlessRunnerEnterRoadPanel.h"

#include <algorithm>
#include <typeinfo>

#include "production/world/RoadLanesView.h"
#include "runner/EndlessRunnerEventGame.h"
#include "runner/OpenEnterEventGameScreenButton.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/EventGameEnterView.h"

namespace bw {

// Turns the starts and ends of a season's runner games into vehicles that drive in, park and drive
// off. Once the module and the first-time flow are ready, it subscribes to the season controller
// and then to the season's runner games. A start adds a record to _vehicles, and the load, arrival
// and departure finish in callbacks that find that record again by its game pointer. The records
// decide which places are free and whether the lane stays, while _activeGames leaves out vehicles
// already departing.
BW_COMPONENT(EndlessRunnerEnterRoadPanel, "EndlessRunnerEnterRoadPanel");

void EndlessRunnerEnterRoadPanel::Describe(Fields& f) {
  f.Required("_seasonEventsModule", _seasonEventsModule);
  f("_roadLanesView", _roadLanesView);
  f.Required("_eventGameStylesheet", _eventGameStylesheet);
  f("_gameStateModule", _gameStateModule);
  f("_eventGameEnterView", _eventGameEnterView);
  f.Required("_endlessRunnerRoadPanel", _endlessRunnerRoadPanel);
  f.Required("_endlessRunnerRoadBackground", _endlessRunnerRoadBackground);
  f.Required("_carrierPositions", _carrierPositions);
}

void EndlessRunnerEnterRoadPanel::SetParts(SeasonEventsModule* module, EventGameStylesheet* styles,
                                           EventGameEnterView* enterView, Object* panel, Object* background,
                                           const std::vector<Object*>& places, RoadLanesView* road) {
  _seasonEventsModule.Set(module);
  _eventGameStylesheet.Set(styles);
  _eventGameEnterView.Set(enterView);
  _endlessRunnerRoadPanel.Set(panel);
  _endlessRunnerRoadBackground.Set(background);
  _carrierPositions.clear();
  // The order of the list gives the places their numbers, and the lowest free number is filled
  // first.
  for (Object* place : places) _carrierPositions.emplace_back().Set(place);
  _roadLanesView.Set(road);
}

void EndlessRunnerEnterRoadPanel::Start() {
  _vehicles.clear();
  _endlessRunnerRoadPanel->SetActive(false);
  _activeGames = 0;
  // Like the season's HUD button, the lane waits for a new player's guided first steps to end.
  _seasonEventsModule->WhenInitialized(
      *this, _moduleReady, [this] { _flow.WhenFlowEnded(*this, _gameStateModule.Get(), [this] { Initialize(); }); });
}

void EndlessRunnerEnterRoadPanel::Initialize() {
  SeasonEventsController* controller = _seasonEventsModule->Controller();
  if (!controller) return;
  _startEvent = controller->OnStartEvent.Subscribe(
      *this, [this](SeasonEvent& season) { SetEventAndAnimateEventGames(season); });
  _endEvent = controller->OnEndEvent.Subscribe(*this, [this](SeasonEvent&) { SetEventToNull(); });
  // A season may have begun before the subscription above, so the current one is picked up
  // directly.
  if (SeasonEvent* season = controller->CurrentEvent()) SetEvent(*season);
}

void EndlessRunnerEnterRoadPanel::SetEvent(SeasonEvent& season) {
  if (_currentEvent) SetEventToNull();
  SeasonEventsController* controller = _seasonEventsModule->Controller();
  // The shared pointer taken next comes from the controller, so the season passed in must be the
  // controller's current one, or another season would be held than the one whose games are walked.
  if (!controller || controller->CurrentEvent() != &season) return;
  _currentEvent = controller->SharedCurrentEvent();
  for (auto& game : season.EventGames()) {
    EventGame& g = *game;
    // The exact type is compared, so a game of a class derived from EndlessRunnerEventGame is
    // passed over as well.
    if (typeid(g) != typeid(EndlessRunnerEventGame)) continue;
    _gameSubscriptions.push_back(
        g.OnStart.Subscribe(*this, [this](EventGame& started) { CreateEventGameButtonAndAnimate(started); }));
    _gameSubscriptions.push_back(
        g.OnEnd.Subscribe(*this, [this](EventGame& ended) { HideEventGameButtonAndAnimate(ended); }));
    // A game already open gets its vehicle now instead of waiting for an OnStart.
    if (g.Active()) CreateEventGameButtonAndAnimate(g);
  }
}

void EndlessRunnerEnterRoadPanel::SetEventToNull() {
  // Moving the pointer out leaves _currentEvent null, so a start raised from here on adds no
  // vehicle and a second call returns at once. The local pointer keeps the games alive through the
  // loop below.
  std::shared_ptr<SeasonEvent> season = std::move(_currentEvent);
  if (!season) return;
  for (auto& s : _gameSubscriptions) s.Remove();
  _gameSubscriptions.clear();
  // A game that ended with its season has begun to leave already; leaving again changes nothing.
  for (auto& game : season->EventGames())
    if (typeid(*game) == typeid(EndlessRunnerEventGame)) HideEventGameButtonAndAnimate(*game);
}

// The result points into _vehicles, so it holds only until a record is added or erased. Callbacks
// therefore carry the game pointer and search again.
EndlessRunnerEnterRoadPanel::Vehicle* EndlessRunnerEnterRoadPanel::Find(const EventGame* game) {
  auto it = std::find_if(_vehicles.begin(), _vehicles.end(), [game](const Vehicle& v) { return v.game == game; });
  return it == _vehicles.end() ? nullptr : &*it;
}

void EndlessRunnerEnterRoadPanel::CreateEventGameButtonAndAnimate(EventGame& game) {
  // A game has at most one record. A vehicle still driving off counts too, so a start during its
  // departure adds nothing.
  if (!_currentEvent || Find(&game)) return;
  const EventGameViewModel* skin = _eventGameStylesheet->GetSkin(game);
  if (!skin) {
    Log::Error("EndlessRunnerEnterRoadPanel", "No look for the event game " + game.Key());
    return;
  }
  // The lowest place no staying vehicle holds: the count of them, unless one that came earlier holds a higher one.
  std::vector<bool> taken(_carrierPositions.size(), false);
  for (const Vehicle& v : _vehicles)
    if (!v.departing && v.place < taken.size()) taken[v.place] = true;
  const auto free = std::find(taken.begin(), taken.end(), false);
  // Nothing has been counted or shown yet, so this return has nothing to undo.
  if (free == taken.end()) {
    Log::Error("EndlessRunnerEnterRoadPanel", "No parking place left for the event game " + game.Key());
    return;
  }
  // With three places and staying vehicles at 0 and 2, taken is {true, false, true} and the result
  // is 1. Were the vehicle at 0 departing, its place would count as free and the result would be
  // 0.
  const auto place = static_cast<size_t>(free - taken.begin());
  if (!_laneShown) ShowLane();
  ++_activeGames;
  Vehicle& vehicle = _vehicles.emplace_back();
  vehicle.game = &game;
  vehicle.season = _currentEvent;
  vehicle.skin = skin;
  vehicle.place = place;
  // A load never completes inside the request, so the record is in place before its answer.
  vehicle.load = GetEngine().Service<AssetsHelper>().Instantiate<OpenEnterEventGameScreenButton>(
      *this, skin->OpenSeasonEventScreenButton(), _carrierPositions[place].Get(),
      [this, g = &game](OpenEnterEventGameScreenButton* button) { OnVehicleLoaded(g, button); });
}

void EndlessRunnerEnterRoadPanel::OnVehicleLoaded(EventGame* game, OpenEnterEventGameScreenButton* button) {
  auto& assets = GetEngine().Service<AssetsHelper>();
  Vehicle* vehicle = Find(game);
  if (!vehicle || vehicle->button || vehicle->departing) {
    // Its game left while it loaded.
    if (button) assets.ReleaseInstance(&button->GetObject());
    return;
  }
  vehicle->load.reset();
  if (!button) {
    Log::Error("EndlessRunnerEnterRoadPanel", "The vehicle of the event game " + game->Key() + " has no button");
    // Without a button there is nothing to drive off, so the record goes at once. The vehicle
    // pointer is not valid after this line.
    std::erase_if(_vehicles, [game](const Vehicle& v) { return v.game == game; });
    --_activeGames;
    HideLaneIfEmpty();
    return;
  }
  button->Setup(vehicle->season, *vehicle->skin, *game, _eventGameEnterView.Get());
  vehicle->button.Reset(button);
  Object& object = button->GetObject();
  // The vehicle starts at x = -12.5 from its place and reaches 0 in 2 seconds. It later leaves
  // towards +12.5, so it crosses the road in one direction.
  object.SetAnchoredPosition({-kOffRoad, 0});
  vehicle->move = GetEngine()
                      .Service<Tweens>()
                      .AnchorMove(object, {0, 0}, kDriveTime)
                      .SetEase(Ease::OutSine)
                      .SetLink(*this)
                      .OnComplete([this, game] { Park(game); });
}

void EndlessRunnerEnterRoadPanel::Park(EventGame* game) {
  Vehicle* vehicle = Find(game);
  OpenEnterEventGameScreenButton* button = vehicle ? vehicle->button.Get() : nullptr;
  // A vehicle sent off while arriving must not be announced as parked.
  if (!button || vehicle->departing) return;
  button->SetParkedCarrier();
  vehicle->announced = true;
  // Numbers the parkings from 1 in the order they happen, which can differ from the order of the
  // loads.
  vehicle->parkedAt = ++_parkings;
  OnAddButton.Raise(button->GetObject());
}

void EndlessRunnerEnterRoadPanel::Announce(Vehicle& vehicle) {
  OpenEnterEventGameScreenButton* button = vehicle.button.Get();
  if (!vehicle.announced || !button) return;
  // Cleared before the event is raised, so a listener that leads back here cannot raise the
  // leaving twice.
  vehicle.announced = false;
  OnRemoveButton.Raise(button->GetObject());
}

void EndlessRunnerEnterRoadPanel::HideEventGameButtonAndAnimate(EventGame& game) {
  Vehicle* vehicle = Find(&game);
  // Counted down once: a game that ends with its season is told to leave twice.
  if (!vehicle || vehicle->departing) return;
  // Still loading: the load is cancelled and the record dropped without a drive, since no object
  // is on the road yet.
  if (!vehicle->button) {
    if (vehicle->load) vehicle->load->Cancel();
    std::erase_if(_vehicles, [&game](const Vehicle& v) { return v.game == &game; });
    --_activeGames;
    HideLaneIfEmpty();
    return;
  }
  // Set before the listeners run, so ButtonObjects already leaves this vehicle out and a repeated
  // call returns above without lowering _activeGames again.
  vehicle->departing = true;
  --_activeGames;
  // What points at the vehicle lets go before it moves off.
  Announce(*vehicle);
  // Listeners run inside Announce and may change _vehicles, which would leave the old pointer
  // dangling, so the record is looked up again.
  vehicle = Find(&game);
  OpenEnterEventGameScreenButton* button = vehicle ? vehicle->button.Get() : nullptr;
  if (!button) return;
  vehicle->move.Kill();  // an arrival still under way
  button->SetMoveCarrier();
  vehicle->move = GetEngine()
                      .Service<Tweens>()
                      .AnchorMove(button->GetObject(), {kOffRoad, 0}, kDriveTime)
                      .SetEase(Ease::OutSine)
                      .SetLink(*this)
                      .OnComplete([this, g = &game] { HideEventGameButton(g); });
}

// Runs when the drive off completes. The object is released before the record is erased, because
// the record holds the season and with it the game.
void EndlessRunnerEnterRoadPanel::HideEventGameButton(EventGame* game) {
  if (Vehicle* vehicle = Find(game)) {
    if (!vehicle->button && vehicle->load) {
      vehicle->load->Cancel();
    } else if (vehicle->button) {
      Announce(*vehicle);
      vehicle = Find(game);
      if (OpenEnterEventGameScreenButton* button = vehicle ? vehicle->button.Get() : nullptr) {
        vehicle->move.Kill();
        GetEngine().Service<AssetsHelper>().ReleaseInstance(&button->GetObject());
      }
    }
    std::erase_if(_vehicles, [game](const Vehicle& v) { return v.game == game; });
  }
  HideLaneIfEmpty();
}

void EndlessRunnerEnterRoadPanel::ShowLane() {
  // The flag pairs the calls to the road: one AddExtraLane is followed by one RemoveExtraLane,
  // however many vehicles come and go between them.
  if (_laneShown) return;
  _laneShown = true;
  if (RoadLanesView* road = _roadLanesView.Get()) road->AddExtraLane(GetObject(), _endlessRunnerRoadBackground->Size().y);
  _endlessRunnerRoadPanel->SetActive(true);
}

void EndlessRunnerEnterRoadPanel::HideLane() {
  if (!_laneShown) return;
  _laneShown = false;
  if (RoadLanesView* road = _roadLanesView.Get()) road->RemoveExtraLane(GetObject());
  _endlessRunnerRoadPanel->SetActive(false);
}

void EndlessRunnerEnterRoadPanel::HideLaneIfEmpty() {
  // The records are tested rather than _activeGames, which is already 0 while the last vehicle is
  // still driving off and needs the lane under it.
  if (_vehicles.empty()) HideLane();
}

std::vector<Object*> EndlessRunnerEnterRoadPanel::ButtonObjects() const {
  std::vector<const Vehicle*> parked;
  for (const Vehicle& v : _vehicles)
    if (v.announced && !v.departing && v.button) parked.push_back(&v);
  // Sorted by parking, not by request: if A is asked for first but B parks first, B has parkedAt 1
  // and A has 2, so B comes first here while Buttons lists A first.
  std::sort(parked.begin(), parked.end(), [](const Vehicle* a, const Vehicle* b) { return a->parkedAt < b->parkedAt; });
  std::vector<Object*> objects;
  for (const Vehicle* v : parked) objects.push_back(&v->button->GetObject());
  return objects;
}

std::vector<OpenEnterEventGameScreenButton*> EndlessRunnerEnterRoadPanel::Buttons() const {
  std::vector<OpenEnterEventGameScreenButton*> buttons;
  for (const Vehicle& v : _vehicles)
    if (auto* button = v.button.Get()) buttons.push_back(button);
  return buttons;
}

void EndlessRunnerEnterRoadPanel::OnDestroy() {
  // The subscriptions go first so that no start or end arrives while the records are being
  // cleared. Unfinished loads are then cancelled, and clearing the records lets go of the seasons
  // they held.
  _moduleReady.Remove();
  _startEvent.Remove();
  _endEvent.Remove();
  _flow.Remove();
  for (auto& s : _gameSubscriptions) s.Remove();
  _gameSubscriptions.clear();
  for (Vehicle& v : _vehicles)
    if (v.load) v.load->Cancel();
  _vehicles.clear();
  _currentEvent.reset();
}

}  // namespace bw

// Wiring the runner scene to the game being played.
#include "runner/EndlessRunnerInstaller.h"

#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/scenes/ScenesManager.h"
#include "runner/CarrierCollider.h"
#include "runner/CarrierJump.h"
#include "runner/CarrierMovement.h"
#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerEventGame.h"
#include "runner/EndlessRunnerGameTitleView.h"
#include "runner/EndlessRunnerHeaderView.h"
#include "runner/EndlessRunnerPauseView.h"
#include "runner/RoadView.h"
#include "runner/RunnerPracticeHost.h"
#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Starts the runner scene: waits for the modules to load, finds the host and settings to play
// with, then sets up the controller, the views, the carrier and the road in that order. Without a
// scene module list it plays against a practice host; otherwise it needs a season whose current
// game is a runner, and goes back to the restaurant when there is none. The installer owns the
// host and disposes the settings when it is destroyed.
BW_COMPONENT(EndlessRunnerInstaller, "EndlessRunnerInstaller");

void EndlessRunnerInstaller::Describe(Fields& fields) {
  fields("_modulesManager", _modulesManager);
  fields("_multiManagementModule", _multiManagementModule);
  fields("_seasonEventsModule", _seasonEventsModule);
  fields("_practiceSettings", _practiceSettings);
  fields.Required("_swipeInput", _swipeInput);
  fields.Required("_road", _road);
  fields.Required("_carrierPositions", _carrierPositions);
  fields.Required("_endlessRunnerHeaderView", _endlessRunnerHeaderView);
  fields.Required("_endlessRunnerGameTitleView", _endlessRunnerGameTitleView);
  fields.Required("_endlessRunnerPauseView", _endlessRunnerPauseView);
}

void EndlessRunnerInstaller::Start() {
  auto* scenes = GetEngine().TryService<ScenesManager>();
  ModulesManager* list = scenes ? scenes->CurrentModulesManager() : nullptr;
  // With no list to wait for, or one already loaded, the load event can't be relied on to come, so
  // setup runs at once.
  if (!list || list->IsLoaded()) {
    Setup();
    return;
  }
  _loaded = list->OnLoadComplete.Subscribe(*this, [this] {
    // Removed first, so a later load can't set up the scene a second time.
    _loaded.Remove();
    Setup();
  });
}

// Fills settings only along with a host; on null the caller must not go on.
std::unique_ptr<IEndlessRunnerHost> EndlessRunnerInstaller::FindHost(EndlessRunnerSettings*& settings) {
  auto* scenes = GetEngine().TryService<ScenesManager>();
  if (!scenes || !scenes->CurrentModulesManager()) {
    settings = _practiceSettings.Get();
    return settings ? std::make_unique<RunnerPracticeHost>(&GetEngine()) : nullptr;
  }
  SeasonEventsModule* seasons = _seasonEventsModule.Get();
  SeasonEventsController* controller = seasons ? seasons->Controller() : nullptr;
  if (!controller || !controller->SharedCurrentEvent()) return nullptr;
  // This shared hold moves into the host, so the season stays alive while it is being played even
  // if the controller switches to another.
  std::shared_ptr<SeasonEvent> season = controller->SharedCurrentEvent();
  // The cast gives null for another kind of game as well as for none.
  auto* game = dynamic_cast<EndlessRunnerEventGame*>(season->EventGamePlaying());
  if (!game || !game->Settings()) return nullptr;
  settings = game->Settings();
  return std::make_unique<EndlessRunnerSeasonHost>(std::move(season), *game, [this] { ReturnToRestaurant(); });
}

void EndlessRunnerInstaller::Setup() {
  EndlessRunnerSettings* settings = nullptr;
  _host = FindHost(settings);
  if (!_host || !settings) {
    // Nothing is being played (the season ended on the way here): back to the restaurant, not a dead end.
    ReturnToRestaurant();
    return;
  }
  _endlessRunnerSettings = settings;
  // Comes before the views, because their Initialize subscribes to the controller that the
  // settings hand out.
  EndlessRunnerController& controller = settings->Setup(&GetEngine(), *_host);
  _setUp = true;
  _endlessRunnerGameTitleView->Initialize(*settings, *_host);
  _endlessRunnerHeaderView->Initialize(*settings);
  _endlessRunnerPauseView->Initialize(*settings);
  std::vector<Object*> lanes;
  for (auto& lane : _carrierPositions) lanes.push_back(lane.Get());
  // The carrier's callback may run later, so it holds a handle that can be tested rather than a
  // bare pointer.
  Handle<SwipeInput> swipe(_swipeInput.Get());
  GetEngine().Service<AssetsHelper>().Instantiate<CarrierMovement>(
      *this, controller.Stylesheet().Player(), nullptr, [this, lanes, swipe](CarrierMovement* movement) {
        // Asked for again instead of captured, so a controller that is gone by now is noticed.
        EndlessRunnerController* c = _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
        if (!movement || !c || !swipe) return;
        movement->Setup(*c, *swipe, lanes);
        if (auto* jump = movement->GetObject().GetComponent<CarrierJump>()) {
          jump->Setup(*c, *swipe);
          // The collider needs the jump, so it is set up only on a carrier that has one.
          if (auto* collider = movement->GetObject().GetComponent<CarrierCollider>())
            collider->Setup(*_endlessRunnerSettings, *jump);
        }
      });
  if (auto* road = _road->GetComponent<RoadView>()) road->Setup(*settings);
}

void EndlessRunnerInstaller::ReturnToRestaurant() {
  MultiManagementModule* module = _multiManagementModule.Get();
  MultiManagementController* locations = module ? module->Controller() : nullptr;
  if (locations) {
    locations->GoToLocation(locations->CurrentLocationIndex());
  } else {
    // Without a locations controller, loading the first scene is the way out.
    GetEngine().LoadScene("FirstScene", SceneLoadMode::Single);
  }
}

void EndlessRunnerInstaller::OnDestroy() {
  _loaded.Remove();
  // Dispose answers only a Setup that was really made here.
  if (_endlessRunnerSettings && _setUp) _endlessRunnerSettings->Dispose();
}

}  // namespace bw

// The runner's side of a season: its event game, the game's authored entry and the visit's host over both.
#include "runner/EndlessRunnerEventGame.h"

#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerGameViewModel.h"
#include "runner/EndlessRunnerSettings.h"
#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Connects the runner to the season system at three points. The authored entry creates the game
// object with a pointer to the runner's settings, and the game reads the visit's controller
// through those settings when it needs a record of level and missions. The host is what a visit
// talks to: it forwards reads to the game and its season, and refuses spending and progress once
// the season has ended. Leave ends the visit and takes effect once.
BW_REGISTER_TYPE(EventGameModel, EndlessRunnerEventGameModel, "EndlessRunnerEventGameModel");
BW_REGISTER_TYPE(Asset, EndlessRunnerGameViewModel, "EndlessRunnerGameViewModel");

EndlessRunnerEventGame::EndlessRunnerEventGame(std::unique_ptr<IGenerator> energyGenerator, GaugeDouble energy,
                                               DateRange dateRange, SceneInfo sceneInfo, std::string key,
                                               const EventGameStateData& eventGameStateData,
                                               EndlessRunnerSettings* endlessRunnerSettings)
    : EventGame(std::move(energyGenerator), energy, dateRange, std::move(sceneInfo), std::move(key),
                eventGameStateData),
      _endlessRunnerSettings(endlessRunnerSettings) {}

std::unique_ptr<EndlessRunnerGameStateData> EndlessRunnerEventGame::CreateInGameStateData() {
  // The controller is reached through the settings and is null when no visit is running.
  EndlessRunnerController* controller = _endlessRunnerSettings ? _endlessRunnerSettings->Controller() : nullptr;
  if (!controller) {
    const auto* last = InGameStateData();
    // The last record is copied because the caller receives ownership of the result. With no
    // earlier record, a default one is returned.
    return last ? std::make_unique<EndlessRunnerGameStateData>(*last) : std::make_unique<EndlessRunnerGameStateData>();
  }
  std::vector<EndlessRunnerMissionData> missions;
  // Takes each mission's data in the controller's order.
  for (auto& mission : controller->Missions()) missions.push_back(mission->Data());
  return std::make_unique<EndlessRunnerGameStateData>(controller->Level(), std::move(missions));
}

void EndlessRunnerEventGameModel::Describe(Fields& f) {
  EventGameModel::Describe(f);
  f.Required("_endlessRunnerSettings", _endlessRunnerSettings);
}

std::unique_ptr<EventGame> EndlessRunnerEventGameModel::Create(std::unique_ptr<IGenerator> energyGenerator,
                                                               GaugeDouble energy, DateRange dateRange,
                                                               const EventGameStateData& eventGameStateData) const {
  // The game gets a plain pointer to the settings and does not own them, so they must outlive it.
  return std::make_unique<EndlessRunnerEventGame>(std::move(energyGenerator), energy, dateRange, SceneInfoOf(), Key(),
                                                  eventGameStateData, _endlessRunnerSettings.Get());
}

EndlessRunnerSeasonHost::EndlessRunnerSeasonHost(std::shared_ptr<SeasonEvent> season, EndlessRunnerEventGame& game,
                                                 std::function<void()> returnToRestaurant)
    : _season(std::move(season)), _game(game), _returnToRestaurant(std::move(returnToRestaurant)) {}

EndlessRunnerSeasonHost::~EndlessRunnerSeasonHost() = default;

int64_t EndlessRunnerSeasonHost::SeedBaseSeconds() const {
  static const int64_t kUnixEpoch = DateTicks::FromFields(1970, 1, 1).ticks;
  // Counts the whole seconds from the start of 1970 to the game's begin date, so a begin date one
  // hour after that start gives 3600. The current time plays no part, so the value is the same
  // throughout the game's date range.
  return (_game.GetDateRange().BeginDate().ticks - kUnixEpoch) / DateTicks::kPerSecond;
}

double EndlessRunnerSeasonHost::Energy() const { return _game.Energy().CurrentValue(); }
double EndlessRunnerSeasonHost::MaxEnergy() const { return _game.Energy().MaxValue(); }

bool EndlessRunnerSeasonHost::SpendEnergy(double amount) {
  // Both checks come before the payment, so a false result means no energy was taken and the
  // caller must not start a run.
  if (_season->Ended() || !_game.CanPay(amount)) return false;
  _game.SpendEnergy(amount, false);
  return true;
}

double EndlessRunnerSeasonHost::RemainingTime() const { return _game.RemainingTime(); }
bool EndlessRunnerSeasonHost::SeasonEnded() const { return _season->Ended(); }
int EndlessRunnerSeasonHost::SeasonLevel() const { return _season->GetSeasonProgress().Level(); }
double EndlessRunnerSeasonHost::NotUsedExperience() const { return _season->GetSeasonProgress().NotUsedExperience(); }
double EndlessRunnerSeasonHost::NextLevelCost() const { return _season->GetSeasonProgress().NextLevelCost(); }
bool EndlessRunnerSeasonHost::SeasonMaxLevel() const { return _season->GetSeasonProgress().MaxLevel(); }

void EndlessRunnerSeasonHost::AddSeasonProgress(double amount) {
  // The tiers of an ended season are no longer the player's to fill.
  if (_season->Ended()) return;
  // The amount is added before the event is raised, so listeners that read the level and
  // experience back get the new values.
  _season->GetSeasonProgress().AddSeasonProgress(amount);
  OnSeasonProgressChange.Raise();
}

const EndlessRunnerGameStateData* EndlessRunnerSeasonHost::CachedState() const { return _game.InGameStateData(); }

// The game builds its record from the visit's controller, which is what the state passed here was made from.
void EndlessRunnerSeasonHost::UpdateCachedState(const EndlessRunnerGameStateData&) {
  _game.UpdateCachedInGameStateData();
}

void EndlessRunnerSeasonHost::Leave() {
  if (_left) return;
  // Set before the calls below, so that if either leads back to Leave the restaurant is not asked
  // for twice.
  _left = true;
  // The season may have ended or moved on to another game, so it is told to stop only if this game
  // is the one it is playing.
  if (_season->EventGamePlaying() == &_game) _season->StopPlayingCurrentEventGame();
  if (_returnToRestaurant) _returnToRestaurant();
}

std::string EndlessRunnerSeasonHost::TitleTerm() const {
  // A skin key of "Beach" gives "Runner_Beach_Title". Without settings the term is empty.
  return _game.Settings() ? "Runner_" + _game.Settings()->Model()._skin._key + "_Title" : std::string();
}

}  // namespace bw

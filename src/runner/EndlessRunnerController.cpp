// The runner's states, its seeded level road and the missions' bookkeeping.
#include "runner/EndlessRunnerController.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "runner/CarrierJump.h"

namespace bw {

// Runs the state machine of a visit and ties the run's counts to the missions. StartGame rebuilds
// the seeded road before it tells listeners; items and distance then feed the missions, and the
// update that completes the last of them wins the run. The state goes to the host at a win, an
// end, a claim and a new level. The model must hold exactly three missions, in the order common
// items, rare items, distance. They belong to the shared settings, so the constructor loads the
// saved progress into them or resets them.
EndlessRunnerController::EndlessRunnerController(Engine* engine, EndlessRunnerSettings& settings,
                                                 IEndlessRunnerHost& host)
    : _engine(engine), _endlessRunnerStylesheet(settings.Model()), _host(host), _endlessRunnerSettings(settings) {
  const EndlessRunnerModel& model = settings.Model();
  if (model._missions.size() != 3) throw std::logic_error("the runner needs exactly three missions");
  // A null engine is allowed: the rules work without it and only the item sprites stay unset.
  if (_engine) {
    auto& assets = _engine->Service<AssetsHelper>();
    assets.GetObject<Sprite>(*this, model._commonItem + "Item", [this](Sprite* s) { _commonItemSprite.Reset(s); });
    assets.GetObject<Sprite>(*this, model._rareItem + "Item", [this](Sprite* s) { _rareItemSprite.Reset(s); });
  }
  settings.OnMissionClaim.Subscribe(*this, &EndlessRunnerController::MissionClaimed);
  for (auto& mission : model._missions) mission->Setup(settings, 0);
  if (const EndlessRunnerGameStateData* saved = _host.CachedState()) {
    // A negative saved level counts as level 0.
    _level = std::max(0, saved->level);
    // A short or damaged record reads as no progress for the missions it lacks.
    for (size_t i = 0; i < model._missions.size(); ++i) {
      const EndlessRunnerMissionData none;
      const auto& entries = saved->endlessRunnerMissionsData;
      model._missions[i]->LoadData(i < entries.size() ? entries[i] : none, _level);
    }
  } else {
    // The missions live in the shared asset: a new game in the same run must not inherit the last one's progress.
    for (auto& mission : model._missions) mission->ResetMission(0);
  }
}

EndlessRunnerController::~EndlessRunnerController() {
  if (!_engine) return;
  auto& assets = _engine->Service<AssetsHelper>();
  if (Sprite* s = _commonItemSprite.Get()) assets.ReleaseObject(s);
  if (Sprite* s = _rareItemSprite.Get()) assets.ReleaseObject(s);
}

const std::vector<std::unique_ptr<EndlessRunnerMission>>& EndlessRunnerController::Missions() const {
  return _endlessRunnerSettings.Model()._missions;
}
EndlessRunnerMission& EndlessRunnerController::CommonItemMission() const { return *Missions().at(0); }
EndlessRunnerMission& EndlessRunnerController::RareItemMission() const { return *Missions().at(1); }
EndlessRunnerMission& EndlessRunnerController::DistanceMission() const {
  // The word class is needed because this method's name hides the type's. The cast throws
  // std::bad_cast if the third mission is of another type.
  return dynamic_cast<class DistanceMission&>(*Missions().at(2));
}

void EndlessRunnerController::SetCarrier(CarrierJump* carrier) { _carrier.Reset(carrier); }

// One step of a 32-bit xorshift generator: 1 becomes 270369, while 0 stays 0.
uint32_t EndlessRunnerController::Xorshift(uint32_t s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

void EndlessRunnerController::InitLevel() {
  const EndlessRunnerModel& model = _endlessRunnerSettings.Model();
  // The level is the one variable that the chance and speed equations receive.
  const std::vector<double> vars{static_cast<double>(_level)};
  _levelPiecesChancesList.clear();
  for (const PieceLevelModel& piece : model._levelPieces) {
    const EndlessRunnerGrid* grid = &piece.Grid()->GetEndlessRunnerGrid();
    // Pieces are compared by the grid they lead to, so listing one twice throws instead of adding
    // up its chances.
    for (auto& [known, weight] : _levelPiecesChancesList)
      if (known == grid) throw std::logic_error("a runner level names the piece " + piece._grid.Address() + " twice");
    _levelPiecesChancesList.emplace_back(grid, static_cast<float>(piece.LevelChancesEquation().Calc(vars)));
  }
  _levelSpeed = static_cast<float>(model._levelSpeedEquation->Calc(vars));
  // The same base and level give the same road, so replaying a level repeats it. A base of 100 at
  // level 2 gives the seed 300.
  _seed = SeedFor(_host.SeedBaseSeconds(), _level);
  _randomWithSeed.emplace(_seed);
  // Only the run's own counts are cleared. The missions are left alone here and are reset by
  // NextLevel.
  _distance = 0;
  _commonItemQuantity = 0;
  _rareItemQuantity = 0;
  // Mirroring has its own number stream beside the one that picks pieces, so neither draw shifts
  // the other.
  _random = Xorshift(_seed);
}

PickedPiece EndlessRunnerController::PickLevelPiece() {
  // Before the first StartGame, or with no pieces configured, the caller gets an empty result.
  if (!_randomWithSeed || _levelPiecesChancesList.empty()) return {};
  const EndlessRunnerGrid* grid = _randomWithSeed->PickWithChances(_levelPiecesChancesList);
  const uint32_t t = _random;
  _random = Xorshift(_random);
  // The lowest bit of the value before this step decides. Seed 1 gives 270369 for the first piece,
  // which is odd, so that piece is mirrored.
  return {grid, (t & 1u) == 1u};
}

void EndlessRunnerController::StartGame() {
  _currentEndlessRunnerState = EEndlessRunnerState::Play;
  // Has to precede the event, so that listeners read the new speed and seed and zeroed counts.
  InitLevel();
  OnStartGame.Raise();
}

void EndlessRunnerController::AddCommonItem() {
  ++_commonItemQuantity;
  CommonItemMission().Add(1);
  CheckCompleteMissions();
}

void EndlessRunnerController::AddRareItem() {
  ++_rareItemQuantity;
  RareItemMission().Add(1);
  CheckCompleteMissions();
}

void EndlessRunnerController::UpdateDistance(float tiles) {
  const float metres = static_cast<float>(_endlessRunnerSettings.Model()._tileDistanceSize) * tiles;
  // The fraction is cut off: with a tile size of 2, 3.7 tiles are 7.4 and count as 7. The event is
  // raised only when this whole number changes, not on every call.
  const int d = static_cast<int>(metres);
  if (d != _distance) {
    _distance = d;
    OnDistanceChange.Raise();
  }
  DistanceMission().Set(_distance);
  CheckCompleteMissions();
}

bool EndlessRunnerController::AllMissionsComplete() const {
  for (auto& mission : Missions())
    if (!mission->IsComplete()) return false;
  return true;
}

bool EndlessRunnerController::AllMissionsClaimed() const {
  for (auto& mission : Missions())
    if (!mission->IsClaimed()) return false;
  return true;
}

void EndlessRunnerController::CheckCompleteMissions() {
  // Items and distance still arrive after the win, with the missions still complete. The check for
  // Play keeps them from winning again.
  if (_currentEndlessRunnerState == EEndlessRunnerState::Play && AllMissionsComplete()) WinGame();
}

void EndlessRunnerController::WinGame() {
  _currentEndlessRunnerState = EEndlessRunnerState::Win;
  // After a false result no member is touched again and nothing is saved.
  if (!OnWinGame.RaiseFrom(*this)) return;
  CacheState();
}

void EndlessRunnerController::WinAnimation() {
  _currentEndlessRunnerState = EEndlessRunnerState::WinAnimation;
  OnWinAnimation.Raise();
}

int EndlessRunnerController::LoseCommonItems() const {
  const float share = _endlessRunnerSettings.Model()._collisionItemLosePercent;
  // In the default rounding mode a half goes to the even number: a share of 0.5 takes 2 of 5 items
  // and 4 of 7.
  return static_cast<int>(std::nearbyint(share * static_cast<float>(_commonItemQuantity)));
}

int EndlessRunnerController::LoseRareItems() const {
  const float share = _endlessRunnerSettings.Model()._collisionItemLosePercent;
  return static_cast<int>(std::nearbyint(share * static_cast<float>(_rareItemQuantity)));
}

void EndlessRunnerController::CollideGame() {
  _currentEndlessRunnerState = EEndlessRunnerState::Collide;
  // The missions lose the items but the run's quantities stay as they are, so LoseCommonItems and
  // LoseRareItems give the same numbers when asked again after the collision.
  CommonItemMission().Remove(LoseCommonItems());
  RareItemMission().Remove(LoseRareItems());
}

void EndlessRunnerController::EndGame() {
  _currentEndlessRunnerState = EEndlessRunnerState::End;
  if (!OnEndGame.RaiseFrom(*this)) return;
  CacheState();
}

void EndlessRunnerController::PauseGame() {
  // A second call resumes the state that was interrupted, without raising an event.
  if (_currentEndlessRunnerState == EEndlessRunnerState::Pause) {
    _currentEndlessRunnerState = _previousEndlessRunnerState;
    return;
  }
  _previousEndlessRunnerState = _currentEndlessRunnerState;
  _currentEndlessRunnerState = EEndlessRunnerState::Pause;
  OnPauseGame.Raise();
}

void EndlessRunnerController::NextLevel() {
  _currentEndlessRunnerState = EEndlessRunnerState::Init;
  // Raised before the resets and the save, which both use the new level.
  ++_level;
  for (auto& mission : Missions()) mission->ResetMission(_level);
  CacheState();
}

void EndlessRunnerController::MissionClaimed(double amount) {
  _host.AddSeasonProgress(amount);
  CacheState();
}

void EndlessRunnerController::CacheState() {
  // Written over the record kept for it, so that a run won in the middle of a ride saves without allocating.
  _record.level = _level;
  const auto& missions = Missions();
  for (size_t i = 0; i < missions.size(); ++i) _record.endlessRunnerMissionsData.at(i) = missions[i]->Data();
  _host.UpdateCachedState(_record);
}

}  // namespace bw

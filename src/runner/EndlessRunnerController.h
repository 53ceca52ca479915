// The runner's live controller, one for each visit of its scene: the level and its seeded road, the run's
// distance and items, the states from the title through a run to its end, and the missions' rewards.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Owner.h"
#include "primitives/random/RandomHelper.h"
#include "runner/EndlessRunnerGrid.h"
#include "runner/EndlessRunnerHost.h"
#include "runner/EndlessRunnerSettings.h"

namespace bw {

class Engine;
class Sprite;
class CarrierJump;

enum class EEndlessRunnerState { Init = 0, Play = 1, Pause = 2, Win = 3, WinAnimation = 4, Collide = 5, End = 6 };
BW_ENUM_NAMES(EEndlessRunnerState, "Init", "Play", "Pause", "Win", "WinAnimation", "Collide", "End")

class EndlessRunnerController : public Owner {
 public:
  EndlessRunnerController(Engine* engine, EndlessRunnerSettings& settings, IEndlessRunnerHost& host);
  ~EndlessRunnerController() override;

  void StartGame();
  void WinAnimation();
  void CollideGame();
  void EndGame();
  void PauseGame();
  void NextLevel();
  // The road moves, the carrier steers and contacts count only while playing or won.
  bool CanMove() const {
    return _currentEndlessRunnerState == EEndlessRunnerState::Play ||
           _currentEndlessRunnerState == EEndlessRunnerState::Win;
  }
  bool AllMissionsComplete() const;
  bool AllMissionsClaimed() const;
  // tiles: the road tiles passed in this run.
  void UpdateDistance(float tiles);
  void AddCommonItem();
  void AddRareItem();
  // The next piece of the road and whether its lanes are mirrored.
  PickedPiece PickLevelPiece();
  int LoseCommonItems() const;
  int LoseRareItems() const;
  void SetCarrier(CarrierJump* carrier);
  CarrierJump* Carrier() const { return _carrier.Get(); }

  int Level() const { return _level; }
  float LevelSpeed() const { return _levelSpeed; }
  int Distance() const { return _distance; }
  int CommonItemQuantity() const { return _commonItemQuantity; }
  int RareItemQuantity() const { return _rareItemQuantity; }
  uint32_t Seed() const { return _seed; }
  EEndlessRunnerState CurrentEndlessRunnerState() const { return _currentEndlessRunnerState; }
  const EndlessRunnerStylesheet& Stylesheet() const { return _endlessRunnerStylesheet; }
  EndlessRunnerSettings& Settings() const { return _endlessRunnerSettings; }
  IEndlessRunnerHost& Host() const { return _host; }
  const std::vector<std::unique_ptr<EndlessRunnerMission>>& Missions() const;
  EndlessRunnerMission& CommonItemMission() const;
  EndlessRunnerMission& RareItemMission() const;
  EndlessRunnerMission& DistanceMission() const;
  Sprite* CommonItemSprite() const { return _commonItemSprite.Get(); }
  Sprite* RareItemSprite() const { return _rareItemSprite.Get(); }

  // The level's seed: the game's begin in whole seconds, low 32 bits, times level + 1, all modulo 2^32 (a
  // damaged save's level of INT_MAX wraps rather than overflows).
  static constexpr uint32_t SeedFor(int64_t beginSeconds, int level) {
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(beginSeconds) & 0xffffffffu);
    return low * (static_cast<uint32_t>(level) + 1u);
  }
  static uint32_t Xorshift(uint32_t s);

  Event<> OnStartGame, OnPauseGame, OnWinGame, OnWinAnimation, OnEndGame, OnDistanceChange;

 private:
  void InitLevel();
  void CheckCompleteMissions();
  void WinGame();
  void CacheState();
  void MissionClaimed(double amount);

  Engine* _engine;
  Handle<CarrierJump> _carrier;
  Handle<Sprite> _commonItemSprite, _rareItemSprite;
  int _level = 0;
  float _levelSpeed = 0;
  int _distance = 0;
  int _commonItemQuantity = 0, _rareItemQuantity = 0;
  uint32_t _seed = 0;
  uint32_t _random = 0;
  std::optional<RandomWithSeed> _randomWithSeed;
  EEndlessRunnerState _currentEndlessRunnerState = EEndlessRunnerState::Init;
  EEndlessRunnerState _previousEndlessRunnerState = EEndlessRunnerState::Init;
  EndlessRunnerStylesheet _endlessRunnerStylesheet;
  IEndlessRunnerHost& _host;
  EndlessRunnerSettings& _endlessRunnerSettings;
  std::vector<std::pair<const EndlessRunnerGrid*, float>> _levelPiecesChancesList;
  EndlessRunnerGameStateData _record;  // what the last save handed the host
};

}  // namespace bw

// The chain of road states that decides what each road tile carries: empty tiles to start, then pieces with empty
// tiles between them, and once the run is won a last empty stretch before the finish.
#pragma once
#include "engine/core/Owner.h"
#include "runner/EndlessRunnerGrid.h"

namespace bw {

class EndlessRunnerController;
class EndlessRunnerSettings;
class PieceLevelView;

// What a state lays on a tile: an empty tile, or a row of a piece.
class IRoadTile {
 public:
  virtual ~IRoadTile() = default;
  virtual void SetupEmptyTile() = 0;
  virtual void SetupRoadItems(const PickedPiece& piece, int row) = 0;
};

class RoadState {
 public:
  explicit RoadState(EndlessRunnerSettings& settings) : _endlessRunnerSettings(settings) {}
  virtual ~RoadState() = default;
  virtual void StartState() = 0;
  virtual void SetPieceLevelView(IRoadTile& tile) = 0;
  void SetNextState(RoadState* next) { _nextState = next; }
  RoadState* GetNextState() const { return _nextState; }
  bool CheckNextState() const { return _currentStateTiles >= _tilesToNextState; }
  bool HasNextState() const { return _nextState != nullptr; }
  bool HasTilesLeft() const { return _currentStateTiles < _tilesToNextState; }

 protected:
  EndlessRunnerController& Controller() const;
  RoadState* _nextState = nullptr;
  int _tilesToNextState = 0;
  int _currentStateTiles = 0;
  EndlessRunnerSettings& _endlessRunnerSettings;
};

class InitialRoadState : public RoadState {
 public:
  static constexpr int MinimalInitialRoads = 2;
  using RoadState::RoadState;
  void StartState() override;
  void SetPieceLevelView(IRoadTile& tile) override;
};

class BasicTileRoadState : public RoadState {
 public:
  using RoadState::RoadState;
  void StartState() override;
  void SetPieceLevelView(IRoadTile& tile) override;

 private:
  PickedPiece _currentGrid;
};

class EmptyTileRoadState : public RoadState {
 public:
  using RoadState::RoadState;
  void StartState() override;
  void SetPieceLevelView(IRoadTile& tile) override;
};

class FinishRoadState : public RoadState {
 public:
  static constexpr int FinishTileSize = 6;
  using RoadState::RoadState;
  void StartState() override;
  void SetPieceLevelView(IRoadTile& tile) override;
};

// One run's chain; it hears the win to put the finish after the current state. Made anew at every run start,
// and its subscription goes with it.
class RoadStateContext : public Owner {
 public:
  explicit RoadStateContext(EndlessRunnerSettings& settings);
  // Lays the tile; false once the road has ended (the finish follows).
  bool SetPieceLevelView(IRoadTile& tile);

 private:
  void OnWin();
  EndlessRunnerSettings& _endlessRunnerSettings;
  InitialRoadState _initial;
  BasicTileRoadState _basic;
  EmptyTileRoadState _empty;
  FinishRoadState _finish;  // made with the rest, so the frame that wins makes nothing
  bool _finishing = false;
  RoadState* _currentState;
};

}  // namespace bw

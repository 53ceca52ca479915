// What each road state lays, and how the chain moves on.
#include "runner/RoadStates.h"

#include "runner/EndlessRunnerController.h"

namespace bw {

// Decides tile by tile what the road carries, by giving each tile to the current state and moving
// along a chain as the states' tile counts run out. StartState sets a state's count and zeroes its
// progress, so it has to run whenever a state becomes current. The chain alternates pieces and
// empty stretches until a win links the current state to the finish, which has no next state and
// so ends the road.
EndlessRunnerController& RoadState::Controller() const { return *_endlessRunnerSettings.Controller(); }

void InitialRoadState::StartState() {
  _tilesToNextState = _endlessRunnerSettings.Model()._initTiles + MinimalInitialRoads;
  _currentStateTiles = 0;
}
void InitialRoadState::SetPieceLevelView(IRoadTile& tile) {
  tile.SetupEmptyTile();
  ++_currentStateTiles;
}

void BasicTileRoadState::StartState() {
  _currentGrid = Controller().PickLevelPiece();
  _tilesToNextState = _currentGrid.grid ? _currentGrid.grid->Height() : 0;
  _currentStateTiles = 0;
}
void BasicTileRoadState::SetPieceLevelView(IRoadTile& tile) {
  if (_currentGrid.grid)
    tile.SetupRoadItems(_currentGrid, _currentStateTiles);
  else
    tile.SetupEmptyTile();
  ++_currentStateTiles;
}

void EmptyTileRoadState::StartState() {
  _tilesToNextState = _endlessRunnerSettings.Model()._emptyTilesBetweenPieceLevels;
  _currentStateTiles = 0;
}
void EmptyTileRoadState::SetPieceLevelView(IRoadTile& tile) {
  tile.SetupEmptyTile();
  ++_currentStateTiles;
}

void FinishRoadState::StartState() {
  // With 10 lanes the finish lays 4 empty tiles, and the fourth makes the context return false.
  // With 6 or fewer the first one already does.
  _tilesToNextState = _endlessRunnerSettings.Model()._maxRoadLanes - FinishTileSize;
  _currentStateTiles = 0;
}
void FinishRoadState::SetPieceLevelView(IRoadTile& tile) {
  tile.SetupEmptyTile();
  ++_currentStateTiles;
}

RoadStateContext::RoadStateContext(EndlessRunnerSettings& settings)
    : _endlessRunnerSettings(settings),
      _initial(settings),
      _basic(settings),
      _empty(settings),
      _finish(settings),
      _currentState(&_initial) {
  _initial.SetNextState(&_basic);
  _basic.SetNextState(&_empty);
  _empty.SetNextState(&_basic);
  _initial.StartState();
  if (EndlessRunnerController* controller = settings.Controller())
    controller->OnWinGame.Subscribe(*this, &RoadStateContext::OnWin);
}

void RoadStateContext::OnWin() {
  // A second win heard in the finish state would make it its own next state, and the road would
  // not end.
  if (_finishing) return;
  _finishing = true;
  // The current state still lays its remaining tiles first, so a piece is not cut off halfway.
  _currentState->SetNextState(&_finish);
}

bool RoadStateContext::SetPieceLevelView(IRoadTile& tile) {
  _currentState->SetPieceLevelView(tile);
  if (!_currentState->HasNextState()) return _currentState->HasTilesLeft();
  // A state with nothing to lay (no empty tiles between pieces) hands on at once; a whole empty loop stops.
  for (int hops = 0; _currentState->CheckNextState() && _currentState->HasNextState() && hops < 4; ++hops) {
    _currentState = _currentState->GetNextState();
    _currentState->StartState();
  }
  return true;
}

}  // namespace bw

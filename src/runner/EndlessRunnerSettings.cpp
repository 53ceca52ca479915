// The runner's settings asset and its visit's controller.
#include "runner/EndlessRunnerSettings.h"

#include "runner/EndlessRunnerController.h"

namespace bw {

// Loads the authored model and owns the single controller of a visit, which Setup creates and
// Dispose destroys; after Dispose, Controller returns null.
BW_REGISTER_TYPE(Asset, EndlessRunnerSettings, "EndlessRunnerSettings");

void EndlessRunnerModel::Describe(Fields& f) {
  f("_entryPrice", _entryPrice);
  f("_skin", _skin);
  f("_player", _player);
  f("_titleBackground", _titleBackground);
  f("_commonItem", _commonItem);
  f("_rareItem", _rareItem);
  f.Required("_missions", _missions);
  f.Required("_levelPieces", _levelPieces);
  f.Required("_levelSpeedEquation", _levelSpeedEquation);
  f("_initTiles", _initTiles);
  f("_emptyTilesBetweenPieceLevels", _emptyTilesBetweenPieceLevels);
  f("_tileDistanceSize", _tileDistanceSize);
  f("_maxRoadLanes", _maxRoadLanes);
  f("_collisionItemLosePercent", _collisionItemLosePercent);
}

// Defaulted here, where the controller's full type is known, because the unique_ptr member cannot
// delete an incomplete type.
EndlessRunnerSettings::EndlessRunnerSettings() = default;
EndlessRunnerSettings::~EndlessRunnerSettings() = default;

EndlessRunnerController& EndlessRunnerSettings::Setup(Engine* engine, IEndlessRunnerHost& host) {
  // Destroys the last controller before the next is built; assignment alone would keep both alive
  // during construction, sharing these settings.
  _endlessRunnerController.reset();
  _endlessRunnerController = std::make_unique<EndlessRunnerController>(engine, *this, host);
  return *_endlessRunnerController;
}

void EndlessRunnerSettings::Dispose() { _endlessRunnerController.reset(); }

}  // namespace bw

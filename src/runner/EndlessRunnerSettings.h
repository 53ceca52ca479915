// The runner's settings asset: the authored level model (price, skin, keys, missions, pieces, speed, tile counts),
// the address rules of its assets, and the live controller of the current visit.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "runner/EndlessRunnerGrid.h"
#include "runner/EndlessRunnerMission.h"

namespace bw {

class EndlessRunnerController;
class IEndlessRunnerHost;

struct EndlessRunnerSkin : Describable {
  void Describe(Fields& f) override {
    f("_key", _key);
    f("_hazard", _hazard);
    f("_bigHazard", _bigHazard);
    f("_road", _road);
    f("_backgroundDecoration", _backgroundDecoration);
  }
  std::string _key, _hazard, _bigHazard;
  std::vector<std::string> _road;
  std::vector<std::string> _backgroundDecoration;
};

struct EndlessRunnerModel : Describable {
  void Describe(Fields& f) override;
  int32_t _entryPrice = 1;
  EndlessRunnerSkin _skin;
  std::string _player, _titleBackground, _commonItem, _rareItem;
  std::vector<std::unique_ptr<EndlessRunnerMission>> _missions;
  std::vector<PieceLevelModel> _levelPieces;
  std::unique_ptr<IEquation> _levelSpeedEquation;
  int32_t _initTiles = 2;
  int32_t _emptyTilesBetweenPieceLevels = 1;
  int32_t _tileDistanceSize = 10;
  int32_t _maxRoadLanes = 8;
  float _collisionItemLosePercent = 0.5f;
};

// The runner's asset addresses, built from the model.
class EndlessRunnerStylesheet {
 public:
  explicit EndlessRunnerStylesheet(const EndlessRunnerModel& model) : _model(model) {}
  static std::string Icon() { return "EndlessRunner/Icon/"; }
  std::string Player() const { return "EndlessRunner/Carrier/" + _model._player; }
  static std::string Collectible() { return "EndlessRunner/Collectibles/"; }
  std::string TitleScreen() const { return "EndlessRunner/TitleScreen/Background/" + _model._titleBackground; }
  std::string Skin() const { return "EndlessRunner/" + _model._skin._key + "/"; }
  std::string Road() const { return "EndlessRunner/" + _model._skin._key + "/Road/"; }

 private:
  const EndlessRunnerModel& _model;
};

class EndlessRunnerSettings : public Asset {
 public:
  EndlessRunnerSettings();
  ~EndlessRunnerSettings() override;
  void Describe(Fields& f) override { f("_endlessRunnerModel", _endlessRunnerModel); }
  const EndlessRunnerModel& Model() const { return _endlessRunnerModel; }
  EndlessRunnerModel& Model() { return _endlessRunnerModel; }
  // The controller of the current visit, or none before the first.
  EndlessRunnerController* Controller() const { return _endlessRunnerController.get(); }
  // A new controller for this visit, replacing the last one.
  EndlessRunnerController& Setup(Engine* engine, IEndlessRunnerHost& host);
  // Ends the visit's controller (the scene goes).
  void Dispose();

  // Shared by the three missions: one reached its goal by collecting; a reward was claimed.
  Event<EndlessRunnerMission&> OnMissionComplete;
  Event<double> OnMissionClaim;

 private:
  EndlessRunnerModel _endlessRunnerModel;
  std::unique_ptr<EndlessRunnerController> _endlessRunnerController;
};

}  // namespace bw

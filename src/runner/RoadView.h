// The road that scrolls under the carrier: a ring of tiles moved down at the level's speed, each refilled by the
// road states when it leaves the view, the distance it has run, the finish that ends a won run, and the contacts
// of the carrier with what the tiles carry, in steps short enough that nothing is passed through at top speed.
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "runner/RoadInstantiate.h"
#include "runner/RoadStates.h"

namespace bw {

class EndlessRunnerSettings;
class RoadInstantiate;
class PieceLevelView;
class CarrierCollider;

class RoadView : public WorldBehaviour {
 public:
  static constexpr float kWinLine = 4.6f;
  void Describe(Fields& fields) override {
    fields.Required("_roadInstantiate", _roadInstantiate);
    fields("_maxStep", _maxStep);
  }
  void Setup(EndlessRunnerSettings& settings);
  bool Ready() const { return _ready; }
  float TotalDistance() const { return _totalDistance; }
  const std::vector<Handle<PieceLevelView>>& Tiles() const { return _roadTiles; }
  PieceLevelView* FinishTile() const { return _finishRoadTile.Get(); }
  // Advances the road by seconds of game time, in steps; the frame calls it with its delta.
  void Advance(float seconds);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StartRun();
  // One step; false when the run stopped moving during it.
  bool Step(float seconds);
  void Contacts();
  Ref<RoadInstantiate> _roadInstantiate;
  // The longest move of one step, in world units: below the smallest box on the road.
  float _maxStep = 0.2f;
  float _orthographicSize = 9.6f;
  int _lastTileReposition = 0;
  float _totalDistance = 0;
  float _distanceBetweenRoads = 1;
  std::vector<Handle<PieceLevelView>> _roadTiles;
  Handle<PieceLevelView> _finishRoadTile;
  std::unique_ptr<RoadStateContext> _roadStateContext;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
  bool _ready = false;
};

}  // namespace bw

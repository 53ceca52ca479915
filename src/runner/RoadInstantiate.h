// The road's loader: the pools of the four object kinds, the ring of road tiles and the finish tile, all made
// once for a visit of the runner scene.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class EndlessRunnerSettings;
class EndlessRunnerWorldBehaviour;
class EndlessRunnerObjectPool;
class PieceLevelView;

class RoadInstantiate : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_poolKey", _poolKey);
    fields.Required("_finishRoadKey", _finishRoadKey);
  }
  // Pools and tiles; the callback runs once every tile has arrived.
  void Setup(EndlessRunnerSettings& settings, std::function<void()> callback);
  void InstantiateFinishRoadTile(std::function<void()> callback);
  // A free object of that kind under the anchor, or none when its pool has no free one.
  EndlessRunnerWorldBehaviour* TakeInteractableObject(const std::string& key, Object& parent);
  void InstantiateInteractableObject(const std::string& key, Object& parent,
                                     std::function<void(EndlessRunnerWorldBehaviour*)> callback);
  void ReleaseInteractableObject(const std::string& key, EndlessRunnerWorldBehaviour* object);
  void ReleaseFinishRoadTile();
  const std::vector<Handle<PieceLevelView>>& PieceLevelViews() const { return _pieceLevelViews; }
  PieceLevelView* FinishRoadTile() const { return _finishRoadTile.Get(); }
  bool PoolsReady() const;

 protected:
  void OnDestroy() override { ReleaseFinishRoadTile(); }

 private:
  EndlessRunnerObjectPool* PoolOf(const std::string& key) const;
  std::string _poolKey;
  std::string _finishRoadKey;
  std::array<Handle<EndlessRunnerObjectPool>, 4> _interactablePools;
  std::vector<Handle<PieceLevelView>> _pieceLevelViews;
  Handle<PieceLevelView> _finishRoadTile;
  EndlessRunnerSettings* _endlessRunnerSettings = nullptr;
};

}  // namespace bw

// The road's loader: the pools of the four object kinds, the ring of road tiles and the finish tile, all made
// once for a visit of the runner scene.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "runner/EndlessRunnerWorldBehaviour.h"

namespace bw {

class EndlessRunnerSettings;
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
  // An object of that kind under the anchor: a free one at once, else once its pool has grown.
  template <class F>
  void InstantiateInteractableObject(const std::string& key, Object& parent, F&& callback) {
    if (EndlessRunnerObjectPool* pool = key.empty() ? nullptr : PoolOf(key))
      pool->PickFromPoolAndSetInWorld(&parent, glm::vec3{0, 0, 0}, false, std::forward<F>(callback));
  }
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

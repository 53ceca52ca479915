// Making the road's pools and tiles, and lending out its objects.
#include "runner/RoadInstantiate.h"

#include "runner/EndlessRunnerController.h"
#include "runner/EndlessRunnerWorldBehaviour.h"
#include "runner/PieceLevelView.h"

namespace bw {

// Loads four object pools and a ring of road tiles named by the model, then lends pooled objects
// to the tiles by cell key. The loads report through callbacks that fill slots fixed by index, so
// the order of arrival does not matter. Setup's callback waits for the tiles only; PoolsReady
// answers for the pools. The finish tile has its own call, which does nothing until Setup has
// stored the settings.
BW_COMPONENT(RoadInstantiate, "RoadInstantiate");

namespace {
// This order is shared with the addresses in Setup and the slots of _interactablePools. An entry
// moved here alone would lend objects of another kind.
constexpr std::array<const char*, 4> kKinds{kHazardCell, kBigHazardCell, kCommonItemCell, kRareItemCell};
}  // namespace

// An unknown key throws, while a known kind whose pool has not arrived gives null, which both the
// lending and the releasing call skip.
EndlessRunnerObjectPool* RoadInstantiate::PoolOf(const std::string& key) const {
  for (size_t i = 0; i < kKinds.size(); ++i)
    if (key == kKinds[i]) return _interactablePools[i].Get();
  throw std::out_of_range("the road has no pool for " + key);
}

bool RoadInstantiate::PoolsReady() const {
  for (auto& pool : _interactablePools)
    if (!pool) return false;
  return true;
}

void RoadInstantiate::Setup(EndlessRunnerSettings& settings, std::function<void()> callback) {
  _endlessRunnerSettings = &settings;
  const EndlessRunnerModel& model = settings.Model();
  const EndlessRunnerStylesheet stylesheet(model);
  const std::array<std::string, 4> addresses{stylesheet.Skin() + model._skin._hazard,
                                             stylesheet.Skin() + model._skin._bigHazard,
                                             EndlessRunnerStylesheet::Collectible() + "Common/" + model._commonItem,
                                             EndlessRunnerStylesheet::Collectible() + "Rare/" + model._rareItem};
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < kKinds.size(); ++i) {
    helper.Instantiate<EndlessRunnerObjectPool>(*this, _poolKey, &GetObject(),
                                                [this, i, address = addresses[i]](EndlessRunnerObjectPool* pool) {
                                                  if (!pool) return;
                                                  pool->GetObject().SetName(std::string(kKinds[i]) + "Pool");
                                                  pool->SetObjectKey(address);
                                                  // Made after the scene change, so it fills itself now.
                                                  pool->Initialize();
                                                  // Stored last, so PoolsReady counts a pool only once
                                                  // Initialize has been called on it.
                                                  _interactablePools[i].Reset(pool);
                                                });
  }
  // A negative count would become a huge size in the cast below, so it is taken as zero.
  const int count = std::max(0, model._maxRoadLanes);
  // All slots exist before the first tile is asked for, so each arrival finds its index; a tile
  // that fails to load leaves its slot empty.
  _pieceLevelViews.assign(static_cast<size_t>(count), {});
  std::vector<OperationPtr> operations;
  // An empty road list skips the loop, which also keeps the modulo below from dividing by zero.
  for (int i = 0; i < count && !model._skin._road.empty(); ++i) {
    // Names repeat around the ring: with 3 names and 8 tiles, tile 3 takes name 0 again and tile 7
    // takes name 1.
    const std::string& name = model._skin._road[static_cast<size_t>(i) % model._skin._road.size()];
    operations.push_back(helper.Instantiate<PieceLevelView>(*this, stylesheet.Skin() + name, &GetObject(),
                                                            [this, i](PieceLevelView* tile) {
                                                              if (!tile || !_endlessRunnerSettings) return;
                                                              _pieceLevelViews.at(static_cast<size_t>(i)).Reset(tile);
                                                              tile->Init(*_endlessRunnerSettings, *this);
                                                            }));
  }
  AssetsHelper::WaitForOperations(
      [watch = Watch(), callback = std::move(callback)] {
        // The loads may outlast this component, and then the callback is dropped.
        if (watch.Alive() && callback) callback();
      },
      operations);
}

void RoadInstantiate::InstantiateFinishRoadTile(std::function<void()> callback) {
  if (!_endlessRunnerSettings) return;
  const EndlessRunnerStylesheet stylesheet(_endlessRunnerSettings->Model());
  GetEngine().Service<AssetsHelper>().Instantiate<PieceLevelView>(
      *this, stylesheet.Skin() + _finishRoadKey, &GetObject(),
      [this, callback = std::move(callback)](PieceLevelView* tile) {
        // When the tile does not arrive the callback is not run either, so the caller gets no
        // signal.
        if (!tile || !_endlessRunnerSettings) return;
        _finishRoadTile.Reset(tile);
        tile->Init(*_endlessRunnerSettings, *this);
        if (callback) callback();
      });
}

void RoadInstantiate::ReleaseInteractableObject(const std::string& key, EndlessRunnerWorldBehaviour* object) {
  // An empty key stands for an empty cell, and PoolOf would throw for it.
  if (key.empty() || !object) return;
  if (EndlessRunnerObjectPool* pool = PoolOf(key)) pool->ReturnToPool(object);
}

void RoadInstantiate::ReleaseFinishRoadTile() {
  if (PieceLevelView* tile = _finishRoadTile.Get())
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&tile->GetObject());
  // With the handle empty, a second call such as the one from OnDestroy releases nothing.
  _finishRoadTile.Reset();
}

}  // namespace bw

// The carriers of one production line in the world: one per active item of level 1 or more, pooled per level,
// each on its slot's lane, standing or moving along the paths by its item's carry cycle.
#pragma once
#include <functional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/world/CarrierPanel.h"

namespace bw {

class ModulesManager;
class MultiManagementModule;

class CarriersView : public SerializedWorldBehaviour {
 public:
  using Item = MergeableGeneratorItemController;
  void Describe(Fields& f) override;

  Event<> OnSetup;
  Event<CarrierPanel&> OnPanelShow;
  Event<CarrierPanel&> OnPanelHide;
  bool IsSetup() const { return _isSetup; }
  const std::vector<Handle<CarrierPanel>>& Carriers() const { return _carriers; }
  MergeableGeneratorController* Line() const { return _line.Get(); }
  // What content sets, for views made in code; paths stay empty.
  void SetParts(ModulesManager* modules, MultiManagementModule* locations, RestaurantsStylesheet* styles,
                MergeableGeneratorModel* model, std::string poolKey);

  // Cumulative share of a path's length up to each waypoint; invisible waypoints add nothing.
  static std::vector<float> Proportions(const std::vector<glm::vec2>& points, const std::vector<bool>& invisible);
  // Where a carrier stands on a path at a progress, and the waypoint it has reached.
  static glm::vec2 OnPath(const std::vector<glm::vec2>& points, const std::vector<float>& proportions, float progress,
                          size_t* reached = nullptr);
  // Where the carrier of a slot stands apart from the first: round the stations (given from the first station),
  // each taking the next carrier in turn; those that share a place stand in rows of `columns`, a step of the
  // offset apart and a row step further on each row, every other row half a step aside so the ones behind show.
  // No columns keep a single row; without stations there is one place.
  static glm::vec2 SpreadOffset(size_t index, const std::vector<glm::vec2>& stations, glm::vec2 offset,
                                glm::vec2 rowStep = {0, 0}, int columns = 0);
  // Which of those rows the carrier of a slot stands in: 0 at the stations, 1 in the row behind them, and so on.
  static int Row(size_t index, size_t stations, int columns);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Setup();
  void RequestPool(int level, std::function<void()> onArrive);
  void RequestCarrier(Item& item, std::function<void(CarrierPanel&)> done);
  void Replace(Item& item);
  void ListenTo(Item& item);
  void BaseLevelRaised();
  void Place(size_t index);
  // Places a carrier by the waypoints' positions that MeasurePaths took: one carrier moving makes every position
  // anywhere work itself out again, so the frame takes them once before moving any.
  void PlaceMeasured(size_t index);
  void MeasurePaths();
  // The waypoints' positions, in a buffer kept across frames; valid until the next call.
  const std::vector<glm::vec2>& Points(const std::vector<Ref<Object>>& path) const;
  bool HasCarrier(const Item& item) const;
  ModulesManager* Modules() const;

  std::string _poolKey;
  AssetRef<RestaurantsStylesheet> _restaurantsStylesheet;
  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<ModulesManager> _modulesManager;
  std::vector<Ref<Object>> _waypointsToSource;
  glm::vec3 _offset{0, 0, 0};
  glm::vec3 _rowStep{0, 0, 0};
  int _columns = 0;
  int _rowSortingStep = 0;  // added to the drawing order of each row further back, so it never covers one in front
  std::vector<Ref<Object>> _stations;  // the places the carriers share out, such as the kitchen's stoves
  std::vector<Ref<Object>> _waypointsToTarget;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;

  std::vector<float> _toTargetProportions, _toSourceProportions;
  mutable std::vector<glm::vec2> _points;
  std::vector<glm::vec2> _stationPoints, _toTargetPoints, _toSourcePoints;  // kept across frames; see MeasurePaths
  int _lastLevelPoolCreated = 0;
  int _baseLevelsUpgraded = 0;
  std::vector<Handle<CarrierPanel>> _carriers;
  Handle<MergeableGeneratorController> _line;
  MergeableGeneratorStyle _style;
  bool _isSetup = false;
  std::vector<Handle<CarrierPool>> _pools;
  std::vector<std::vector<std::function<void(int)>>> _cachedInstantiateActions;
  std::vector<Handle<Item>> _listened;
  Subscription _loadComplete;
};

}  // namespace bw

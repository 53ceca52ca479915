// The road at the top of the world: one lane for each slot of the delivery line, separators between them, a
// traffic light every third lane and the sidewalk above, which is also the camera's top bound.
#pragma once
#include <map>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class ModulesManager;
class MultiManagementModule;
class MergeableGeneratorController;
class MergeableGeneratorModel;
class RestaurantsStylesheet;
class RestaurantStyle;
class SpriteRenderer;
class TrafficLights;
class VerticalDraggableCamera;

class RoadLanesView : public WorldBehaviour {
 public:
  void Describe(Fields& f) override;
  // Pushes the road up by size × the object's height scale, and undoes it.
  void AddExtraLane(Object& object, float size);
  void RemoveExtraLane(Object& object);
  size_t LaneCount() const { return _lanes.size(); }
  // What content sets, for roads made in code.
  void SetParts(ModulesManager* modules, MultiManagementModule* locations, RestaurantsStylesheet* styles,
                MergeableGeneratorModel* model, Object* sidewalk, Object* waypoints);
  void SetTrafficLights(TrafficLights* lights, std::string panelKey, float extraSizeY);
  float ExtraSize() const;

 protected:
  void Start() override;

 private:
  void Setup();
  void RequestLane();
  void PlaceSidewalk();
  void MoveAll(float dy);

  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  AssetRef<RestaurantsStylesheet> _restaurantsStylesheet;
  AssetRef<MergeableGeneratorModel> _mergeableGeneratorModel;
  Ref<Object> _sidewalk;
  float _sidewalkHeight = 1;
  Ref<VerticalDraggableCamera> _verticalDraggableCamera;
  Ref<TrafficLights> _trafficLights;
  std::string _trafficLightPanelKey;
  float _trafficLightsExtraSizeY = 0;
  float _sidewalkOffset = 0;
  float _laneHeight = 1;
  float _headerHeight = 0;
  // The camera's top bound sits this far below the sidewalk's top edge (half the view's height).
  float _cameraTopInset = 10;
  Ref<Object> _waypoints;

  struct ExtraLane {
    Handle<Object> object;
    float size = 0;   // as registered: the sidewalk adds it
    float shift = 0;  // size × the object's height scale: what waypoints, lanes and separators moved
  };
  std::map<Object*, ExtraLane> _extraLanes;
  float _laneShift = 0;
  int _requestCount = 0;
  int _lanesToArrive = 0;
  bool _lanesReady = false;
  std::vector<Handle<Object>> _lanes, _separators;
  Handle<RestaurantStyle> _restaurantStyle;
  Handle<MergeableGeneratorController> _line;
};

}  // namespace bw

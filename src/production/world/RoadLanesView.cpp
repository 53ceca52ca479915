// Road lanes: requested one per slot, each placed on arrival with the extra lanes known then, so lanes may be
// pushed in before the road exists and still land in their place.
#include "production/world/RoadLanesView.h"

#include "framework/assets/AssetsHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/board/RestaurantsStylesheet.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/world/TrafficLights.h"

namespace bw {

// Builds the road asynchronously from the slots of a line and keeps its parts aligned as their
// number and the extra lanes change. Start waits for the modules, then Setup requests a lane per
// slot and listens for more. Arriving lanes place themselves from their request index and the
// shared _laneShift, and the one that brings _lanesToArrive to zero places the sidewalk. Extra
// lanes move what has already arrived by a delta, while the sidewalk is worked out afresh from the
// totals.
BW_COMPONENT(RoadLanesView, "RoadLanesView");

void RoadLanesView::Describe(Fields& f) {
  f("_modulesManager", _modulesManager);
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_restaurantsStylesheet", _restaurantsStylesheet);
  f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
  f.Required("_sidewalk", _sidewalk);
  f("_sidewalkHeight", _sidewalkHeight);
  f.Required("_verticalDraggableCamera", _verticalDraggableCamera);
  f("_trafficLights", _trafficLights);
  f("_trafficLightPanelKey", _trafficLightPanelKey);
  f("_trafficLightsExtraSizeY", _trafficLightsExtraSizeY);
  f("_sidewalkOffset", _sidewalkOffset);
  f("_laneHeight", _laneHeight);
  f("_headerHeight", _headerHeight);
  f("_cameraTopInset", _cameraTopInset);
  f.Required("_waypoints", _waypoints);
}

// Setup reads the model, the locations and the stylesheet only until it has found a line, so set
// them before the modules finish loading.
void RoadLanesView::SetParts(ModulesManager* modules, MultiManagementModule* locations, RestaurantsStylesheet* styles,
                             MergeableGeneratorModel* model, Object* sidewalk, Object* waypoints) {
  _modulesManager.Set(modules);
  _multiManagementModule.Set(locations);
  _restaurantsStylesheet.Set(styles);
  _mergeableGeneratorModel.Set(model);
  _sidewalk.Set(sidewalk);
  _waypoints.Set(waypoints);
}

// Panels are requested along with the lanes, so lanes requested before this call bring none.
void RoadLanesView::SetTrafficLights(TrafficLights* lights, std::string panelKey, float extraSizeY) {
  _trafficLights.Set(lights);
  _trafficLightPanelKey = std::move(panelKey);
  _trafficLightsExtraSizeY = extraSizeY;
}

float RoadLanesView::ExtraSize() const {
  float sum = 0;
  for (auto& [object, entry] : _extraLanes) sum += entry.size;
  return sum;
}

void RoadLanesView::Start() {
  ModulesManager* modules =
      _modulesManager ? _modulesManager.Get() : GetEngine().Service<ScenesManager>().CurrentModulesManager();
  if (modules) modules->WhenLoaded(*this, [this] { Setup(); });
}

void RoadLanesView::Setup() {
  // A second run would request every lane again and subscribe twice.
  if (_line) return;
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  _line.Reset(model ? model->Controller() : nullptr);
  MergeableGeneratorController* line = _line.Get();
  _restaurantStyle.Reset(_restaurantsStylesheet ? _restaurantsStylesheet->Current(_multiManagementModule.Get())
                                                : nullptr);
  if (!line || !_restaurantStyle) return;
  const int slots = static_cast<int>(line->SlotCount());
  _lanesToArrive = slots;
  for (int i = 0; i < slots; ++i) RequestLane();
  // With no slots no lane arrives to mark the road ready, so it is done here.
  if (slots == 0) {
    _lanesReady = true;
    PlaceSidewalk();
  }
  line->OnSlotsSizeChange.Subscribe(*this, [this](int) {
    // Counted before the request, so that the arrival brings the count back to zero and places the
    // sidewalk again for the taller road.
    ++_lanesToArrive;
    RequestLane();
  });
}

void RoadLanesView::RequestLane() {
  // A template's root is handed over as its first component: lanes and separators are sprites.
  RestaurantStyle* style = _restaurantStyle.Get();
  if (!style) return;
  auto& assets = GetEngine().Service<AssetsHelper>();
  const int r = _requestCount;
  // Separators lie between lanes, so the first lane has none. The keys are taken in turn: with two
  // keys, lanes 1, 2 and 3 use keys 1, 0 and 1.
  if (r > 0 && !style->LaneSeparatorKeys().empty()) {
    const auto& keys = style->LaneSeparatorKeys();
    assets.Instantiate<Component>(
        *this, keys[static_cast<size_t>(r) % keys.size()], &GetObject(), [this, r](Component* separator) {
          if (!separator) return;
          separator->GetObject().SetLocalPosition({0, r - 0.5f * _laneHeight + _laneShift, 0});
          _separators.emplace_back(&separator->GetObject());
        });
  }
  // Each request takes its own index now, so lanes that arrive out of order still land in their
  // own places.
  _requestCount = r + 1;
  assets.Instantiate<Component>(*this, style->RoadLaneKey(), &GetObject(), [this, r](Component* lane) {
    if (!lane) return;
    // The shift is read on arrival, not at the request: with a lane height of 1, lane 2 lands at
    // 2.5 if 0.5 was pushed in meanwhile. MoveAll has not touched this lane yet, so it gets the
    // shift once.
    lane->GetObject().SetLocalPosition({0, _laneShift + r * _laneHeight, 0});
    _lanes.emplace_back(&lane->GetObject());
    if (--_lanesToArrive > 0) return;
    _lanesReady = true;
    PlaceSidewalk();
  });
  // The strip's layout panel stacks the panels, one for every three lanes.
  if ((r + 1) % 3 == 0 && _trafficLights && _trafficLights->LayoutPanel() && !_trafficLightPanelKey.empty())
    assets.Instantiate<Component>(*this, _trafficLightPanelKey, _trafficLights->LayoutPanel(), [](Component*) {});
}

// Lane centres start at 0, so three lanes of height 1 end at 2.5, and a sidewalk of height 1 with
// no offset or extra lanes is centred at 3. Positions are set outright, so repeated calls do not
// add up.
void RoadLanesView::PlaceSidewalk() {
  const float n = static_cast<float>(_lanes.size());
  if (_sidewalk)
    _sidewalk->SetLocalPosition({_sidewalk->LocalPosition().x,
                                 ExtraSize() + _sidewalkOffset + 0.5f * _sidewalkHeight + (n - 0.5f) * _laneHeight, 0});
  if (auto* camera = _verticalDraggableCamera.Get(); camera && _sidewalk)
    camera->SetMaxPosition(_sidewalk->Position().y + 0.5f * _sidewalkHeight + _headerHeight - _cameraTopInset);
  if (SpriteRenderer* strip = _trafficLights ? _trafficLights->GetSpriteRenderer() : nullptr) {
    // With an extra size of 2 and three lanes of height 1 the strip is 5 tall and centred at 1.5.
    const float height = _trafficLightsExtraSizeY + _laneHeight * n;
    strip->SetSize({strip->Size().x, height});
    Object& o = strip->GetObject();
    o.SetLocalPosition({o.LocalPosition().x, 0.5f * height - 0.5f * _trafficLightsExtraSizeY, 0});
  }
}

void RoadLanesView::MoveAll(float dy) {
  auto move = [dy](Object* o) {
    if (o) o->SetLocalPosition(o->LocalPosition() + glm::vec3(0, dy, 0));
  };
  move(_waypoints.Get());
  for (auto& lane : _lanes) move(lane.Get());
  for (auto& separator : _separators) move(separator.Get());
  if (_trafficLights) move(&_trafficLights->GetObject());
}

void RoadLanesView::AddExtraLane(Object& object, float size) {
  if (_extraLanes.count(&object)) {
    Log::Error("RoadLanesView", "Tried to add an extra lane that already is added.");
    return;
  }
  // A size of 2 at a height scale of 0.5 moves the lanes by 1, while ExtraSize still counts 2 for
  // the sidewalk.
  const float shift = size * object.LocalScale().y;
  _extraLanes[&object] = {Handle<Object>(&object), size, shift};
  _laneShift += shift;
  // Lanes and separators still on their way read the shift on arrival; the sidewalk waits for the last lane.
  MoveAll(shift);
  if (_lanesReady) PlaceSidewalk();
}

void RoadLanesView::RemoveExtraLane(Object& object) {
  auto it = _extraLanes.find(&object);
  if (it == _extraLanes.end()) {
    Log::Error("RoadLanesView", "Tried to remove an extra lane that wasn't added");
    return;
  }
  // Undoes the shift made when it was added, whatever the object's scale has become since.
  const float shift = it->second.shift;
  _laneShift -= shift;
  MoveAll(-shift);
  // Erased before the sidewalk is placed, since ExtraSize sums what is still in the map.
  _extraLanes.erase(it);
  if (_lanesReady) PlaceSidewalk();
}

}  // namespace bw

// Carriers of a line: pools per level from the base level up, carriers stored by slot, replaced on level and
// activity changes, swapped with their slots, and placed every frame along the paths.
#include "production/world/CarriersView.h"

#include <algorithm>
#include <cmath>

#include "framework/assets/AssetsHelper.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"

namespace bw {

// Builds the carriers of one line, keeps them matched to its items and places them each frame.
// Once the modules are loaded, Setup requests a pool for each level from the base to the highest,
// and the last arrival requests the first carriers. Later changes of an item's level or activity
// go through Replace. Waiting requests are listed by level minus base level, the index also used
// to look up pools, so a raised base drops the front of both lists. Carriers arrive through
// callbacks, so each callback checks again what may have changed meanwhile.
BW_COMPONENT(CarriersView, "CarriersView");

void CarriersView::Describe(Fields& f) {
  f("_poolKey", _poolKey);
  f.Required("_restaurantsStylesheet", _restaurantsStylesheet);
  f.Required("_multiManagementModule", _multiManagementModule);
  f.Required("_modulesManager", _modulesManager);
  f("_waypointsToSource", _waypointsToSource);
  f("_offset", _offset);
  f("_rowStep", _rowStep);
  f("_columns", _columns);
  f("_rowSortingStep", _rowSortingStep);
  f("_stations", _stations);
  f("_waypointsToTarget", _waypointsToTarget);
  f.Required("_mergeableGeneratorModel", _mergeableGeneratorModel);
}

void CarriersView::SetParts(ModulesManager* modules, MultiManagementModule* locations, RestaurantsStylesheet* styles,
                            MergeableGeneratorModel* model, std::string poolKey) {
  _modulesManager.Set(modules);
  _multiManagementModule.Set(locations);
  _restaurantsStylesheet.Set(styles);
  _mergeableGeneratorModel.Set(model);
  _poolKey = std::move(poolKey);
}

std::vector<float> CarriersView::Proportions(const std::vector<glm::vec2>& points, const std::vector<bool>& invisible) {
  std::vector<float> result(points.size(), 0.f);
  // Fewer than two points have no length to share out, so the shares stay 0.
  if (points.size() < 2) return result;
  std::vector<float> lengths(points.size(), 0.f);
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    // A hidden waypoint drops the stretch that ends at it and so has the same share as the one
    // before.
    const bool hidden = i < invisible.size() && invisible[i];
    lengths[i] = hidden ? 0.f : std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    total += lengths[i];
  }
  // A path of no length keeps every share at 0 rather than dividing by it.
  if (total <= 0) return result;
  // Points (0,0), (3,0) and (3,1) give 0, 0.75 and 1; with the last one hidden they give 0, 1 and
  // 1.
  for (size_t i = 1; i < points.size(); ++i) result[i] = result[i - 1] + lengths[i] / total;
  return result;
}

glm::vec2 CarriersView::OnPath(const std::vector<glm::vec2>& points, const std::vector<float>& proportions,
                               float progress, size_t* reached) {
  // This leaves before writing the reached index, so the caller's own starting value stands.
  if (points.empty()) return {0, 0};
  size_t a = 0;
  // The last waypoint whose share is not above the progress wins, so of several with equal shares
  // the later one is taken and a hidden stretch is jumped in one go.
  for (size_t i = 0; i < proportions.size() && i < points.size(); ++i)
    if (proportions[i] <= progress) a = i;
  const size_t b = std::min(a + 1, points.size() - 1);
  if (reached) *reached = a;
  const float span = b < proportions.size() && a < proportions.size() ? proportions[b] - proportions[a] : 0.f;
  // At the last waypoint the span is 0: the carrier stands on it.
  const float t = span > 0 ? std::clamp((progress - proportions[a]) / span, 0.f, 1.f) : 0.f;
  // With points (0,0), (3,0), (3,1) and shares 0, 0.75, 1, a progress of 0.5 lies two thirds along
  // the first stretch, at (2,0).
  return points[a] + t * (points[b] - points[a]);
}

glm::vec2 CarriersView::SpreadOffset(size_t index, const std::vector<glm::vec2>& stations, glm::vec2 offset,
                                     glm::vec2 rowStep, int columns) {
  // Counting at least one place keeps the divisions below valid when there are no stations.
  const size_t n = std::max<size_t>(stations.size(), 1);
  const size_t turn = index / n;
  const glm::vec2 place = stations.empty() ? glm::vec2(0, 0) : stations[index % n] - stations[0];
  if (columns <= 0) return place + offset * static_cast<float>(turn);
  const size_t perRow = static_cast<size_t>(columns);
  const size_t row = turn / perRow;
  const float column = static_cast<float>(turn % perRow) + (row % 2 == 1 ? 0.5f : 0.f);
  // With two stations and three columns, index 9 is turn 4 at the second station: row 1, column 1
  // plus the half step, so 1.5 offsets and one row step.
  return place + offset * column + rowStep * static_cast<float>(row);
}

int CarriersView::Row(size_t index, size_t stations, int columns) {
  if (columns <= 0) return 0;
  // These divisions must match those in SpreadOffset, or the drawing order would not fit the
  // place: index 9 with two stations and three columns is row 1 in both.
  return static_cast<int>(index / std::max<size_t>(stations, 1) / static_cast<size_t>(columns));
}

ModulesManager* CarriersView::Modules() const {
  return _modulesManager.Get();
  return GetEngine().Service<ScenesManager>().CurrentModulesManager();
}

void CarriersView::Start() {
  // Without modules Setup does not run, and LateUpdate then places nothing.
  if (ModulesManager* modules = Modules()) _loadComplete = modules->WhenLoaded(*this, [this] { Setup(); });
}

const std::vector<glm::vec2>& CarriersView::Points(const std::vector<Ref<Object>>& path) const {
  _points.clear();
  // An empty waypoint counts as the origin instead of being skipped, so the points keep the
  // indices of the path.
  for (auto& w : path) _points.push_back(w ? glm::vec2(w->Position()) : glm::vec2(0, 0));
  return _points;
}

void CarriersView::Setup() {
  MergeableGeneratorModel* model = _mergeableGeneratorModel.Get();
  _line.Reset(model ? model->Controller() : nullptr);
  MergeableGeneratorController* line = _line.Get();
  if (!line || !line->HasModel()) {
    Log::Error("CarriersView", GetObject().Path() + ": the line is not set up");
    return;
  }
  if (_restaurantsStylesheet)
    if (auto* style = _restaurantsStylesheet->LineStyle(_multiManagementModule.Get(), *model)) _style = *style;
  // The flags follow the path's indices, as Proportions expects.
  auto invisible = [](const std::vector<Ref<Object>>& path) {
    std::vector<bool> flags;
    for (auto& w : path) flags.push_back(w && w->LocalScale() == glm::vec2(0, 0));
    return flags;
  };
  // The shares are worked out once, while positions are measured again each frame. A path moved or
  // evenly scaled as a whole keeps its shares; a waypoint moved by itself does not change them.
  _toTargetProportions = Proportions(Points(_waypointsToTarget), invisible(_waypointsToTarget));
  _toSourceProportions = Proportions(Points(_waypointsToSource), invisible(_waypointsToSource));
  line->OnSlotsSizeChange.Subscribe(*this, [this](int newSize) {
    MergeableGeneratorController* line = _line.Get();
    if (!line || newSize < 0) return;
    // New slots start with empty handles. The newest item is listened to below, so its first
    // change of level or activity can bring it a carrier.
    _carriers.resize(static_cast<size_t>(newSize));
    if (!line->Items().empty()) ListenTo(*line->Items().back());
  });
  line->OnItemMove.Subscribe(*this, [this](MergeableGeneratorController&, int from, int to) {
    const size_t a = static_cast<size_t>(from), b = static_cast<size_t>(to);
    // The carriers trade slots along with their items, so each item keeps its carrier and the next
    // placement uses the new slot's offset.
    if (from >= 0 && to >= 0 && a < _carriers.size() && b < _carriers.size()) std::swap(_carriers[a], _carriers[b]);
  });
  line->OnUpgradeItemsBaseLevel.Subscribe(*this, [this](MergeableGeneratorController&, int) { BaseLevelRaised(); });
  _carriers.assign(line->SlotCount(), {});
  const int base = line->BaseItemLevel();
  // The highest level is taken as no lower than the base, so at least one pool is counted: base 2
  // and highest 4 make three.
  const int top = std::max(line->GetHighestItemLevel(), base);
  // The counter is shared because the callback is copied into each request, and the copies must
  // count down the same number.
  auto remaining = std::make_shared<int>(top - base + 1);
  auto whenAll = [this, remaining] {
    if (--*remaining > 0) return;
    MergeableGeneratorController* line = _line.Get();
    if (!line) return;
    for (size_t i = 0; i < line->SlotCount(); ++i) {
      Item& item = *line->Items()[i];
      if (item.Level() > 0 && item.Active()) {
        Handle<Item> wanted(&item);
        RequestCarrier(item, [this, i, wanted](CarrierPanel& carrier) {
          if (i >= _carriers.size()) _carriers.resize(i + 1);
          _carriers[i].Reset(&carrier);
          // The carrier is stored and placed before the event, so a listener that reads Carriers()
          // finds it in its slot.
          Place(i);
          OnPanelShow.Raise(carrier);
        });
      }
      // Items without a carrier yet are listened to as well, since a later change may give them
      // one.
      ListenTo(item);
    }
    _isSetup = true;
    OnSetup.Raise();
  };
  for (int level = base; level <= top; ++level) RequestPool(level, whenAll);
}

void CarriersView::ListenTo(Item& item) {
  // Setup and slot growth can both bring the same item; a second subscription would run Replace
  // twice for each change.
  for (auto& listened : _listened)
    if (listened.Get() == &item) return;
  _listened.emplace_back(&item);
  item.OnLevelChange.Subscribe(*this, [this](Item& changed, int) { Replace(changed); });
  item.OnActiveChange.Subscribe(*this, [this](Item& changed, bool) { Replace(changed); });
}

void CarriersView::RequestPool(int level, std::function<void()> onArrive) {
  MergeableGeneratorController* line = _line.Get();
  if (!line || _lastLevelPoolCreated >= level) return;
  // The waiting list for this level is added before loading starts, so requests can queue while
  // the pool is on its way.
  _cachedInstantiateActions.emplace_back();
  const int raises = _baseLevelsUpgraded;
  const int index = level - line->BaseItemLevel();
  // Recording the level now, not on arrival, keeps a second request from loading the same pool
  // again.
  _lastLevelPoolCreated = level;
  GetEngine().Service<AssetsHelper>().Instantiate<CarrierPool>(
      *this, _poolKey, &GetObject(), [this, level, raises, index, onArrive](CarrierPool* pool) {
        MergeableGeneratorController* line = _line.Get();
        if (!pool) return;
        if (!line || level < line->BaseItemLevel()) {
          // Its level went below the base while it loaded.
          GetEngine().Service<AssetsHelper>().ReleaseInstance(&pool->GetObject());
          // A pool given up still counts as arrived, or the countdown in Setup would not reach
          // zero.
          if (onArrive) onArrive();
          return;
        }
        // Content levels count from 1 and keys from 0, so content level 1 takes keys[0] with the
        // suffix. A level outside the keys gives the pool an empty key.
        const int content = _style.GetContentLevel(level);
        const auto& keys = _style.ItemViewKeys();
        pool->SetKey(content >= 1 && static_cast<size_t>(content) <= keys.size()
                         ? keys[static_cast<size_t>(content - 1)] + "_Carrier"
                         : std::string());
        pool->Initialize();
        _pools.emplace_back(pool);
        // The base may have risen during loading. Level 5 asked for at base 3 has index 2; after
        // one raise it is 1, which is 5 minus the new base 4.
        const int current = index + raises - _baseLevelsUpgraded;
        if (current >= 0 && static_cast<size_t>(current) < _cachedInstantiateActions.size()) {
          // The waiting requests are moved out before they run, so one that queues another cannot
          // change the list being walked.
          auto waiting = std::move(_cachedInstantiateActions[static_cast<size_t>(current)]);
          _cachedInstantiateActions[static_cast<size_t>(current)].clear();
          for (auto& take : waiting) take(current);
        }
        if (onArrive) onArrive();
      });
}

bool CarriersView::HasCarrier(const Item& item) const {
  for (auto& carrier : _carriers)
    if (carrier && carrier->GetItem() == &item) return true;
  return false;
}

void CarriersView::RequestCarrier(Item& item, std::function<void(CarrierPanel&)> done) {
  MergeableGeneratorController* line = _line.Get();
  if (!line) return;
  const int k = item.Level() - line->BaseItemLevel();
  // An item below the base level has no pool to draw from.
  if (k < 0) return;
  const size_t pools = _pools.size();
  Handle<Item> wanted(&item);
  const int level = item.Level();
  // The index is passed in when the request runs, not captured, because a raised base can shift it
  // while the request waits.
  auto take = [this, wanted, level, done](int index) {
    if (index < 0 || static_cast<size_t>(index) >= _pools.size() || !_pools[static_cast<size_t>(index)]) return;
    Handle<CarrierPool> pool = _pools[static_cast<size_t>(index)];
    pool->PickFromPoolAndSetInWorld(&GetObject(), [this, wanted, level, done, pool](CarrierPanel* carrier) {
      if (!carrier) return;
      // Two requests for the same item can be on the way at once; HasCarrier lets the first to
      // arrive keep its place and sends the other back.
      Item* item = wanted.Get();
      // A gift box that closed, or a level that moved on, while the carrier was on its way gets no carrier.
      if (!item || !item->Active() || item->Level() != level || HasCarrier(*item)) {
        // The pool may have gone with its level by now, in which case the instance is released
        // directly.
        if (pool) {
          pool->ReturnToPool(carrier);
        } else {
          GetEngine().Service<AssetsHelper>().ReleaseInstance(&carrier->GetObject());
        }
        return;
      }
      // The carrier is bound before it is handed over, because placing it reads its item.
      carrier->Initialize(*item);
      done(*carrier);
    });
  };
  if (static_cast<size_t>(k) < pools) {
    take(k);
    return;
  }
  // An item can climb several levels before their pools arrive (quick merges, gifts): ask for each missing one.
  for (int missing = line->BaseItemLevel() + static_cast<int>(pools); missing <= level; ++missing)
    RequestPool(missing, {});
  // With base 3 and two pools, a level 6 item has k 3: the loop above asks for levels 5 and 6, and
  // the request waits in list 3 until its pool arrives.
  if (static_cast<size_t>(k) < _cachedInstantiateActions.size()) {
    _cachedInstantiateActions[static_cast<size_t>(k)].push_back(take);
  } else {
    Log::Error("CarriersView", "Pool index is greater than pools count");
  }
}

void CarriersView::Replace(Item& item) {
  MergeableGeneratorController* line = _line.Get();
  if (!line) return;
  for (auto& entry : _carriers) {
    CarrierPanel* carrier = entry.Get();
    if (!carrier || carrier->GetItem() != &item) continue;
    carrier->UnSync();
    // The item already has its new level here, so the old pool is found by the level the carrier
    // was bound at: with base 2, an item going from 3 to 4 gives its carrier back to pool 1.
    const int index = carrier->PanelLevel() - line->BaseItemLevel();
    // A carrier whose pool was dropped by a raised base has nowhere to return to and is released.
    if (index < 0 || static_cast<size_t>(index) >= _pools.size() || !_pools[static_cast<size_t>(index)]) {
      GetEngine().Service<AssetsHelper>().ReleaseInstance(&carrier->GetObject());
    } else {
      _pools[static_cast<size_t>(index)]->ReturnToPool(carrier);
    }
    // The slot is emptied before the event, so listeners no longer count this carrier, and
    // HasCarrier does not turn the new one away.
    entry.Reset();
    OnPanelHide.Raise(*carrier);
    break;
  }
  // An item at level 0 or made inactive only loses its carrier.
  if (item.Level() <= 0 || !item.Active()) return;
  Handle<Item> wanted(&item);
  RequestCarrier(item, [this, wanted](CarrierPanel& carrier) {
    MergeableGeneratorController* line = _line.Get();
    Item* item = wanted.Get();
    if (!line || !item) return;
    // The slot is looked up on arrival, since the item may have moved while its carrier was on the
    // way.
    for (size_t i = 0; i < line->SlotCount(); ++i) {
      if (line->Items()[i].get() != item) continue;
      if (i >= _carriers.size()) _carriers.resize(i + 1);
      _carriers[i].Reset(&carrier);
      Place(i);
      OnPanelShow.Raise(carrier);
      return;
    }
  });
}

void CarriersView::BaseLevelRaised() {
  // A raise on a line without carriers has no pool to drop.
  if (!_pools.empty()) {
    if (CarrierPool* pool = _pools.front().Get()) {
      pool->Dispose();
      GetEngine().Service<AssetsHelper>().ReleaseInstance(&pool->GetObject());
    }
    _pools.erase(_pools.begin());
  }
  // The front of both lists goes together, so the index stays level minus base.
  if (!_cachedInstantiateActions.empty()) _cachedInstantiateActions.erase(_cachedInstantiateActions.begin());
  // Pools still loading compare this count with the one they captured to correct their index.
  ++_baseLevelsUpgraded;
}

void CarriersView::MeasurePaths() {
  const auto measure = [](const std::vector<Ref<Object>>& path, std::vector<glm::vec2>& out) {
    out.clear();
    for (auto& w : path) out.push_back(w ? glm::vec2(w->Position()) : glm::vec2(0, 0));
  };
  measure(_stations, _stationPoints);
  measure(_waypointsToTarget, _toTargetPoints);
  measure(_waypointsToSource, _toSourcePoints);
}

void CarriersView::Place(size_t index) {
  // A carrier can arrive between frame passes, so the positions are taken afresh for it.
  MeasurePaths();
  PlaceMeasured(index);
}

void CarriersView::PlaceMeasured(size_t index) {
  if (index >= _carriers.size()) return;
  CarrierPanel* carrier = _carriers[index].Get();
  Item* item = carrier ? carrier->GetItem() : nullptr;
  if (!item) return;
  // The steps between carriers that share a place shrink with the view, as the carriers themselves do.
  const glm::vec2 scale = GetObject().LocalScale();
  const glm::vec2 offset =
      SpreadOffset(index, _stationPoints, glm::vec2(_offset) * scale, glm::vec2(_rowStep) * scale, _columns);
  // The row sets the drawing order: a step of -5 shifts row 2 by -10.
  carrier->SetSortingShift(Row(index, _stations.size(), _columns) * _rowSortingStep);
  const double max = item->CurrentMaxTime();
  // The ratio runs along the path from its first waypoint at 0 to its last at 1, so 3 of 4 gives
  // 0.75. A state without a duration stays at the start.
  const float progress = max > 0 ? static_cast<float>(item->RemainingTime() / max) : 0.f;
  glm::vec2 at{0, 0};
  switch (item->State()) {
    case EItemState::Loading:
      // Loading happens where the way to the target begins, and unloading where the way back
      // begins.
      at = _toTargetPoints.empty() ? glm::vec2(0, 0) : _toTargetPoints[0];
      break;
    case EItemState::Unloading:
      at = _toSourcePoints.empty() ? glm::vec2(0, 0) : _toSourcePoints[0];
      break;
    case EItemState::TravelingToTarget:
    case EItemState::TravelingToSource: {
      const bool toTarget = item->State() == EItemState::TravelingToTarget;
      const auto& path = toTarget ? _waypointsToTarget : _waypointsToSource;
      size_t reached = 0;
      at = OnPath(toTarget ? _toTargetPoints : _toSourcePoints, toTarget ? _toTargetProportions : _toSourceProportions,
                  progress, &reached);
      // An empty path leaves the reached index at 0, and this check keeps it from being read.
      if (reached < path.size()) carrier->SetCurrentWaypoint(path[reached].Get());
      break;
    }
  }
  // The offset stays the same along the whole path, so each carrier keeps its own lane; depth is
  // left as it was.
  carrier->GetObject().SetPosition({at + offset, carrier->GetObject().Position().z});
}

void CarriersView::LateUpdate() {
  // Placement waits until the first carriers have been requested and stops if the line goes away.
  if (!_isSetup || !_line) return;
  MeasurePaths();
  for (size_t i = 0; i < _carriers.size(); ++i) PlaceMeasured(i);
}

}  // namespace bw

// Pointer events: ray casts and the per-pointer state machine of presses, clicks, drags and hovering.
#include "engine/input/PointerEvents.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/SortGroup.h"

namespace bw {

PointerEvents::PointerEvents(Engine& engine) : _engine(engine) { engine.Service<Input>(); }

namespace {

// Walks a tree for every point whose bit is set in live (the points' world positions are in world), and calls
// onHit(object, point, group, sorting) for each point that the object takes: a blocking rectangle or a ray cast
// target graphic under it. group is the nearest SortGroup's order, as the renderer sorts; sorting the graphic's own
// order. One walk serves many points, so what checks several points a frame pays for the tree once.
// In draw order (kTopFirst false) it reports every hit in pre-order, as the renderer draws the tree. Top first, it
// goes through the children last to first and an object after its children, so each point meets its hits from the
// top of the drawing down, and it passes by a subtree for the points that onHit.Open says it cannot draw over.
template <bool kTopFirst, class OnHit>
void Walk(Object& object, const glm::vec2* world, uint64_t live, int group, OnHit& onHit, bool flat = false) {
  // A subtree where nothing blocks and no graphic takes rays yields no hit, whatever its filters and clips do.
  if (!object.ActiveInHierarchy() || !object.RaysBelow()) return;
  // Nothing below is hit in a group higher than this object's or its highest sort group's, nor at a higher
  // sorting order than the highest it has held.
  if constexpr (kTopFirst) {
    live = onHit.Open(live, std::max(group, object.SortCeiling()), object.SortingCeiling());
    if (!live) return;
  }
  // The points in the object's space, where its hit bounds lie. One outside all that the subtree may hit passes it
  // by; one outside what the object itself may hit needs none of its components. Under an object shrunk to
  // nothing (flat), whose inverse is the identity, the world's space is read for each object's own, and only its
  // own bounds hold.
  const Affine& place = object.LocalToWorld();
  flat = flat || place.a * place.d - place.b * place.c == 0;
  const Affine toLocal = place.Inverse();
  glm::vec2 at[64];
  const Rect& bounds = object.HitBounds();
  const Rect& own = object.OwnHitBounds();
  uint64_t near = 0;
  for (uint64_t left = live; left; left &= left - 1) {
    const int i = std::countr_zero(left);
    at[i] = toLocal.Apply(world[i]);
    if (!flat && !bounds.Contains(at[i]))
      live &= ~(uint64_t{1} << i);
    else if (own.Contains(at[i]))
      near |= uint64_t{1} << i;
  }
  if (!live) return;
  // The graphics that take rays and their rectangles, found once for all the points; most objects have none and
  // cost no more.
  constexpr size_t kTargets = 8;
  struct Target {
    const Graphic* graphic;
    Rect rect;
  };
  Target targets[kTargets];
  size_t targetCount = 0;
  bool manyTargets = false;
  const uint8_t kinds = object.ComponentKinds();
  if ((near && (kinds & Object::kTakesRays)) || (kinds & Object::kHoldsRaycastFilter))
    for (auto& c : object.Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* filter = c->AsRaycastFilter(); filter && !filter->BlocksRaycasts()) return;
      if (const Graphic* g = near ? c->AsGraphic() : nullptr; g && g->RaycastTarget()) {
        if (targetCount == kTargets) {
          manyTargets = true;
        } else if (Rect rect; g->HitRect(rect)) {
          targets[targetCount++] = {g, rect};
        }
      }
    }
  if (auto* sort = object.GetComponent<SortGroup>(); sort && sort->Enabled()) group = sort->Order();
  const bool blocks = object.BlocksInput() && object.IsRect();
  const bool clips = object.Clips() && object.IsRect();
  // The object's rectangle and its graphics' share its space.
  const Rect rect = blocks || clips ? object.LocalRect() : Rect{};
  uint64_t inside = live;  // the points that the children see
  if (clips)
    for (uint64_t left = live; left; left &= left - 1)
      if (const int i = std::countr_zero(left); !rect.Contains(at[i])) inside &= ~(uint64_t{1} << i);
  const auto hitsHere = [&] {
    if (!near || !(blocks || targetCount > 0 || manyTargets)) return;
    for (uint64_t left = live & near; left; left &= left - 1) {
      const int i = std::countr_zero(left);
      const glm::vec2 local = at[i];
      bool hit = blocks && rect.Contains(local);
      int sorting = 0;
      // The first graphic in component order that the point hits gives the sorting order.
      if (!hit && !manyTargets) {
        for (size_t t = 0; t < targetCount; ++t)
          if (targets[t].rect.Contains(local)) {
            hit = true;
            sorting = targets[t].graphic->SortingOrder();
            break;
          }
      } else if (!hit) {
        for (auto& c : object.Components()) {
          if (!c->IsActiveAndEnabled()) continue;
          const Graphic* g = c->AsGraphic();
          if (Rect r; g && g->RaycastTarget() && g->HitRect(r) && r.Contains(local)) {
            hit = true;
            sorting = g->SortingOrder();
            break;
          }
        }
      }
      if (hit) onHit(object, i, group, sorting);
    }
  };
  if constexpr (kTopFirst) {
    if (inside) {
      const auto& children = object.Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        Walk<kTopFirst>(**it, world, inside, group, onHit, flat);
    }
    hitsHere();
  } else {
    hitsHere();
    if (inside)
      for (auto& child : object.Children()) Walk<kTopFirst>(*child, world, inside, group, onHit, flat);
  }
}

}  // namespace

std::vector<Object*> PointerEvents::RaycastAll(glm::vec2 screen) const {
  std::vector<Object*> objects;
  Camera* camera = Camera::Main(_engine);
  if (!camera) return objects;
  const glm::vec2 world = camera->ScreenToWorld(screen);
  struct Hit {
    Object* object;
    int group, sorting;
  };
  std::vector<Hit> hits;
  auto onHit = [&](Object& object, int, int group, int sorting) { hits.push_back({&object, group, sorting}); };
  for (auto& scene : _engine.Scenes())
    for (auto& root : scene->Roots()) Walk<false>(*root, &world, 1, 0, onHit);
  // Tree order sorted by group and sorting order, as the renderer sorts, is the draw order, bottom first.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.group != b.group ? a.group < b.group : a.sorting < b.sorting;
  });
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) objects.push_back(it->object);
  return objects;
}

Object* PointerEvents::RaycastTop(glm::vec2 screen) const {
  Object* top = nullptr;
  RaycastTop(std::span<const glm::vec2>(&screen, 1), std::span<Object*>(&top, 1));
  return top;
}

void PointerEvents::RaycastTop(std::span<const glm::vec2> screens, std::span<Object*> tops) const {
  std::fill(tops.begin(), tops.end(), nullptr);
  Camera* camera = Camera::Main(_engine);
  if (!camera) return;
  constexpr size_t kBatch = 64;  // the points of one walk, one bit each
  for (size_t from = 0; from < screens.size() && from < tops.size(); from += kBatch) {
    const size_t count = std::min({kBatch, screens.size() - from, tops.size() - from});
    glm::vec2 world[kBatch];
    for (size_t i = 0; i < count; ++i) world[i] = camera->ScreenToWorld(screens[from + i]);
    // Each point meets its hits from the top down: the first of the highest draw order is the top (the first of
    // RaycastAll), and a subtree whose hits can draw no higher than a point's top so far is passed by for it, as
    // all it holds is drawn before that top.
    struct Tops {
      Object** tops;
      std::pair<int, int> best[kBatch];  // group and sorting order of each point's top so far
      void operator()(Object& object, int i, int group, int sorting) {
        if (!tops[i] || std::pair(group, sorting) > best[i]) {
          tops[i] = &object;
          best[i] = {group, sorting};
        }
      }
      uint64_t Open(uint64_t live, int group, int sorting) const {
        for (uint64_t left = live; left; left &= left - 1) {
          const int i = std::countr_zero(left);
          if (tops[i] && (group < best[i].first || (group == best[i].first && sorting <= best[i].second)))
            live &= ~(uint64_t{1} << i);
        }
        return live;
      }
    } onHit{&tops[from], {}};
    const uint64_t all = count == kBatch ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    const auto& scenes = _engine.Scenes();
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
      for (auto root = (*scene)->Roots().rbegin(); root != (*scene)->Roots().rend(); ++root)
        Walk<true>(**root, world, all, 0, onHit);
  }
}

void PointerEvents::SetProcessor(const Owner& owner, std::function<void(PointerEvents&)> processor) {
  _processorOwner = owner.Watch();
  _processor = std::move(processor);
}

void PointerEvents::ClearProcessor() {
  _processor = nullptr;
  _processorOwner = {};
}

PointerEventData* PointerEvents::Pointer(int id) {
  auto it = _pointers.find(id);
  return it == _pointers.end() ? nullptr : &it->second;
}

void PointerEvents::Frame(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  if (_processor && _processorOwner.Alive()) {
    auto processor = _processor;  // it may replace itself
    processor(*this);
  } else {
    ProcessDefault();
  }
}

void PointerEvents::ProcessDefault() {
  Input& input = _engine.Service<Input>();
  const auto touches = input.Touches();  // handlers may feed input
  for (auto& touch : touches) ProcessTouch(touch);
  if (input.WheelDelta() != 0) {
    PointerEventData data;
    data.pointerId = Input::kWheelPointer + 1;
    data.scrollDelta = input.WheelDelta();
    Locate(data, input.WheelPosition());
    ExecuteHierarchy<IScrollHandler>(data.current.Get(), data, &IScrollHandler::OnScroll);
  }
}

float PointerEvents::ThresholdPixels() const {
  return kDragThreshold * Camera::GetViewport(_engine).height / kReferenceScreen.y;
}

void PointerEvents::Locate(PointerEventData& data, glm::vec2 screen) {
  data.delta = screen - data.position;
  data.position = screen;
  const glm::vec2 oldWorld = data.worldPosition;
  if (Camera* camera = Camera::Main(_engine)) data.worldPosition = camera->ScreenToWorld(screen);
  data.worldDelta = data.worldPosition - oldWorld;
  data.current = RaycastTop(screen);
}

void PointerEvents::ProcessTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) {
    PointerEventData& data = _pointers[touch.id];
    data = PointerEventData{};
    data.pointerId = touch.id;
    data.position = touch.position;
    Locate(data, touch.position);
    data.delta = {0, 0};
    data.worldDelta = {0, 0};
    data.pressPosition = touch.position;
    data.pressWorldPosition = data.worldPosition;
    data.eligibleForClick = true;
    Object* hit = data.current.Get();
    UpdateHover(data, hit);
    hit = data.current.Get();  // an enter handler may have destroyed it
    Object* press = ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    if (!press) press = FindHandler<IPointerClickHandler>(data.current.Get());
    data.press = press;
    data.rawPress = data.current;
    data.drag = FindHandler<IDragHandler>(data.current.Get());
    if (data.drag)
      Execute<IInitializePotentialDragHandler>(data.drag.Get(), data,
                                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    return;
  }

  PointerEventData* found = Pointer(touch.id);
  if (!found) return;  // the press went to a processor that has since handed back
  PointerEventData& data = *found;
  const bool moved = touch.position != data.position;
  Locate(data, touch.position);
  UpdateHover(data, data.current.Get());

  if (moved && data.drag && !data.dragging) {
    const glm::vec2 travel = touch.position - data.pressPosition;
    if (travel.x * travel.x + travel.y * travel.y >= ThresholdPixels() * ThresholdPixels()) {
      data.dragging = true;
      data.eligibleForClick = false;
      Execute<IBeginDragHandler>(data.drag.Get(), data, &IBeginDragHandler::OnBeginDrag);
      // A press that turned into a drag of something else is released now.
      if (data.press && data.press != data.drag.Get()) {
        Execute<IPointerUpHandler>(data.press.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.press = nullptr;
        data.rawPress = nullptr;
      }
    }
  }
  if (moved && data.dragging) Execute<IDragHandler>(data.drag.Get(), data, &IDragHandler::OnDrag);

  if (touch.phase == TouchPhase::Ended) {
    // The order on release: up, click, end of drag, exit.
    Execute<IPointerUpHandler>(data.press.Get(), data, &IPointerUpHandler::OnPointerUp);
    Object* clickHandler = FindHandler<IPointerClickHandler>(data.current.Get());
    if (data.eligibleForClick && data.press && data.press == clickHandler)
      Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging) Execute<IEndDragHandler>(data.drag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.press = nullptr;
    data.drag = nullptr;
    UpdateHover(data, nullptr);
    _pointers.erase(touch.id);
  }
}

void PointerEvents::UpdateHover(PointerEventData& data, Object* target) {
  if (data.enter == target && (target || data.hovered.empty())) return;
  std::vector<Object*> chain;
  for (Object* o = target; o; o = o->Parent()) chain.push_back(o);
  auto inChain = [&](Object* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  // Exits go from the deepest object up, to those the pointer has left.
  auto old = data.hovered;
  for (auto& h : old) {
    Object* o = h.Get();
    if (o && !inChain(o)) Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
  }
  std::vector<Handle<Object>> now;
  for (Object* o : chain) now.emplace_back(o);
  auto wasHovered = [&](Object* o) {
    return std::any_of(old.begin(), old.end(), [o](const Handle<Object>& h) { return h.Get() == o; });
  };
  data.hovered = now;
  data.enter = target;
  for (auto& h : now) {
    Object* o = h.Get();
    if (o && !wasHovered(o)) Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
  }
}

}  // namespace bw

// Pointer events: ray casts and the per-pointer state machine of presses, clicks, drags and hovering.
#include "engine/input/PointerEvents.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/SortGroup.h"

namespace bw {

PointerEvents::PointerEvents(Engine& engine) : _engine(engine) { engine.Service<Input>(); }

namespace {

bool InsideRect(const Object& object, glm::vec2 world) {
  return object.IsRect() && object.LocalRect().Contains(object.WorldToLocal().Apply(world));
}

}  // namespace

// A pre-order walk lists hits in tree order; sorting them by group and sorting order as the renderer does gives
// the draw order, bottom first.
void PointerEvents::Collect(Object& object, glm::vec2 world, int group, std::vector<Hit>& hits) {
  if (!object.ActiveInHierarchy()) return;
  for (auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* filter = c->AsRaycastFilter(); filter && !filter->BlocksRaycasts()) return;
  }
  if (auto* sort = object.GetComponent<SortGroup>(); sort && sort->Enabled()) group = sort->Order();
  bool hit = object.BlocksInput() && InsideRect(object, world);
  int sorting = 0;
  for (auto& c : object.Components()) {
    if (hit) break;
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* g = c->AsGraphic(); g && g->RaycastTarget() && g->HitTest(world)) {
      hit = true;
      sorting = g->SortingOrder();
    }
  }
  if (hit) hits.push_back({&object, group, sorting});
  if (object.Clips() && object.IsRect() && !InsideRect(object, world)) return;
  for (auto& child : object.Children()) Collect(*child, world, group, hits);
}

std::vector<Object*> PointerEvents::RaycastAll(glm::vec2 screen) const {
  std::vector<Object*> objects;
  Camera* camera = Camera::Main(_engine);
  if (!camera) return objects;
  const glm::vec2 world = camera->ScreenToWorld(screen);
  std::vector<Hit> hits;
  for (auto& scene : _engine.Scenes())
    for (auto& root : scene->Roots()) Collect(*root, world, 0, hits);
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.group != b.group ? a.group < b.group : a.sorting < b.sorting;
  });
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) objects.push_back(it->object);
  return objects;
}

Object* PointerEvents::RaycastTop(glm::vec2 screen) const {
  Camera* camera = Camera::Main(_engine);
  if (!camera) return nullptr;
  const glm::vec2 world = camera->ScreenToWorld(screen);
  _topHits.clear();
  for (auto& scene : _engine.Scenes())
    for (auto& root : scene->Roots()) Collect(*root, world, 0, _topHits);
  // The last hit of the highest draw order is drawn on top: the first of RaycastAll.
  const Hit* top = nullptr;
  for (const Hit& hit : _topHits)
    if (!top || std::tie(hit.group, hit.sorting) >= std::tie(top->group, top->sorting)) top = &hit;
  return top ? top->object : nullptr;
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

// Pointer events: ray casts through everything under a touch, and the down, up, click, drag, enter, exit and
// scroll events that bubble from the object hit to the first ancestor that handles them.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"

namespace bw {

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0, 0};       // window pixels
  glm::vec2 delta{0, 0};          // since the last event of this pointer
  glm::vec2 pressPosition{0, 0};  // where it went down
  glm::vec2 worldPosition{0, 0};  // position through the main camera
  glm::vec2 pressWorldPosition{0, 0};
  glm::vec2 worldDelta{0, 0};
  float scrollDelta = 0;  // wheel notches, for scroll events
  bool dragging = false;
  bool eligibleForClick = false;
  Handle<Object> current;   // the topmost object under the pointer
  Handle<Object> enter;     // the object the pointer is over, for enter and exit
  Handle<Object> press;     // the handler of the press, which gets up and click
  Handle<Object> rawPress;  // the object hit at the press
  Handle<Object> drag;      // the handler of drags started by this press
  std::vector<Handle<Object>> hovered;
};

// Handlers are components implementing these; an event goes to the first object upward from the hit that has one.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Told at the press, before any drag, so a scrolling view can stop gliding under the finger.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
// A component that can stop ray casts into its object's subtree (a group with raycasts off). It also answers
// Component::AsRaycastFilter, which is how a ray cast finds it.
struct IRaycastFilter {
  virtual ~IRaycastFilter() = default;
  virtual bool BlocksRaycasts() const = 0;
};

class PointerEvents : public EngineService {
 public:
  // Input is made first, so pointers are read before they are dispatched.
  explicit PointerEvents(Engine& engine);
  // The engine's pointer events, added (with Input) on first use.
  static constexpr bool kMadeOnFirstUse = true;

  // Reference pixels a press must travel before it becomes a drag.
  static constexpr float kDragThreshold = 10;

  // Everything under a window point, topmost first: graphics that are ray cast targets and hit, and blocking
  // objects, outside clipped-away areas and groups that pass ray casts through.
  std::vector<Object*> RaycastAll(glm::vec2 screen) const;
  Object* RaycastTop(glm::vec2 screen) const;
  // The topmost object under each window point (null where none is), found in one walk of the scenes.
  void RaycastTop(std::span<const glm::vec2> screens, std::span<Object*> tops) const;

  // Replaces the per-frame processing while owner lives; the processor may call ProcessDefault itself.
  void SetProcessor(const Owner& owner, std::function<void(PointerEvents&)> processor);
  void ClearProcessor();
  // The standard processing: every touch of this frame, then the wheel.
  void ProcessDefault();
  void ProcessTouch(const Touch& touch);
  // The state of a pointer being pressed (null when it is not).
  PointerEventData* Pointer(int id);
  bool AnyPressed() const { return !_pointers.empty(); }

  // The first object upward from start that has an active handler of type T.
  template <class T>
  static Object* FindHandler(Object* start) {
    for (Object* o = start; o; o = o->Parent())
      if (HasHandler<T>(*o)) return o;
    return nullptr;
  }
  template <class T>
  static bool HasHandler(const Object& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (auto& c : object.Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
  }
  // Calls fn on every active handler of type T on the object; returns whether there was one.
  template <class T>
  static bool Execute(Object* object, PointerEventData& data, void (T::*fn)(PointerEventData&)) {
    if (!object || !object->ActiveInHierarchy()) return false;
    std::vector<Handle<Component>> targets;
    for (auto& c : object->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    for (auto& h : targets) {
      Component* c = h.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      Guarded(Engine::Origin(*c), [&] { (dynamic_cast<T*>(c)->*fn)(data); });
    }
    return !targets.empty();
  }
  // Sends the event to the first handler upward from start; returns the object that handled it.
  template <class T>
  static Object* ExecuteHierarchy(Object* start, PointerEventData& data, void (T::*fn)(PointerEventData&)) {
    Object* handler = FindHandler<T>(start);
    if (handler) Execute<T>(handler, data, fn);
    return handler;
  }

  void Frame(FramePhase phase) override;

 private:
  void UpdateHover(PointerEventData& data, Object* target);
  void Locate(PointerEventData& data, glm::vec2 screen);
  float ThresholdPixels() const;

  Engine& _engine;
  std::map<int, PointerEventData> _pointers;
  LifeWatch _processorOwner;
  std::function<void(PointerEvents&)> _processor;
};

}  // namespace bw

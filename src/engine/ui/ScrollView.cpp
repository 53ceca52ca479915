// ScrollView: dragging, rubber-banding, inertia and the spring back.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace bw {

// Moves a content rectangle by its anchored position, from two sources: the drag handlers while a
// pointer holds it, and LateUpdate once it is let go. Both measure with Bounds and Offset in the
// viewport's space and write through SetContentPosition, which leaves locked axes alone. While a
// drag lasts, LateUpdate samples the content's motion into _velocity, and after release it spends
// that velocity on gliding or springing back. It also raises OnValueChanged, so listeners hear of
// a move at the next LateUpdate, not inside the call that made it.
BW_COMPONENT(ScrollView, "ScrollView");

namespace {

// A critically damped spring towards target that arrives in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps an elasticity of 0 from dividing by zero; the spring then arrives almost at
  // once.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step reached or crossed the target. Landing on it with zero velocity keeps a
  // long frame from swinging the content past the edge.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = (result - target) / dt;
  }
  return result;
}

// Pulling past an edge moves the content less and less.
float Rubber(float overstretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears viewSize but does not reach it, and keeps the sign of the pull. In a view of
  // 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.
  return (1 - 1 / (std::abs(overstretch) * 0.55f / viewSize + 1)) * viewSize * (overstretch < 0 ? -1.f : 1.f);
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
  fields("content", _contentPath);
  fields("viewport", _viewportPath);
  fields("horizontal", _axes[0]);
  fields("vertical", _axes[1]);
  fields("movementType", _movement);
  fields("elasticity", _elasticity);
  fields("inertia", _inertia);
  fields("decelerationRate", _decelerationRate);
}

Object* ScrollView::Viewport() const {
  // A handle that was set wins over the path, and the own object is the last resort, so the result
  // is not null. Content() has no such fallback and its callers must check.
  if (_viewport) return _viewport.Get();
  if (!_viewportPath.empty())
    if (Object* o = GetObject().Find(_viewportPath)) return o;
  return &GetObject();
}

Object* ScrollView::Content() const {
  if (_content) return _content.Get();
  Object* view = Viewport();
  Object* found = view->Find(_contentPath);
  return found ? found : GetObject().Find(_contentPath);
}

void ScrollView::SetViewport(Object* viewport) {
  _viewport = viewport;
  if (viewport) viewport->SetClips(true);
}

void ScrollView::SetDirections(bool horizontal, bool vertical) {
  _axes[0] = horizontal;
  _axes[1] = vertical;
}

void ScrollView::Awake() { Viewport()->SetClips(true); }

void ScrollView::OnDisable() {
  _dragging = false;
  _velocity = {0, 0};
}

void ScrollView::Bounds(Rect& content, Rect& view) const {
  Object* viewport = Viewport();
  Object* c = Content();
  view = viewport->LocalRect();
  if (!c) {
    content = view;
    return;
  }
  glm::vec2 corners[4];
  c->WorldCorners(corners);
  const Affine toView = viewport->WorldToLocal();
  // Starting from a real corner, not from zero, keeps the origin out of the box when the content
  // lies away from it. All four corners are needed because a rotated content can have its extremes
  // at any of them.
  content = {toView.Apply(corners[0]), toView.Apply(corners[0])};
  for (auto& p : corners) {
    const glm::vec2 q = toView.Apply(p);
    content.min = glm::vec2(std::min(content.min.x, q.x), std::min(content.min.y, q.y));
    content.max = glm::vec2(std::max(content.max.x, q.x), std::max(content.max.y, q.y));
  }
  const glm::vec2 pivot = c->RectSettings().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    const float missing = view.Size()[axis] - content.Size()[axis];
    // With 40 missing and a pivot of 1, min drops by 40 and max stays, so short content rests at
    // the top; a pivot of 0.5 adds 20 on both sides.
    if (missing > 0) {
      content.min[axis] -= missing * pivot[axis];
      content.max[axis] += missing * (1 - pivot[axis]);
    }
  }
}

glm::vec2 ScrollView::Offset(glm::vec2 delta) const {
  glm::vec2 offset{0, 0};
  if (_movement == ScrollMovement::Unrestricted) return offset;
  Rect content, view;
  Bounds(content, view);
  for (int axis = 0; axis < 2; ++axis) {
    if (!_axes[axis]) continue;
    // For a view of 0 to 100 and content of -50 to 150, a delta of 60 puts the low edge at 10, and
    // the offset is -10.
    const float lo = content.min[axis] + delta[axis], hi = content.max[axis] + delta[axis];
    if (lo > view.min[axis])
      offset[axis] = view.min[axis] - lo;
    else if (hi < view.max[axis])
      offset[axis] = view.max[axis] - hi;
  }
  return offset;
}

void ScrollView::SetContentPosition(glm::vec2 position) {
  Object* c = Content();
  if (!c) return;
  glm::vec2 p = c->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis)
    if (_axes[axis]) p[axis] = position[axis];
  if (p != c->AnchoredPosition()) c->SetAnchoredPosition(p);
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { _velocity = {0, 0}; }

void ScrollView::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !Content()) return;
  // From where the finger went down, so the grabbed point stays under it once the drag threshold is passed.
  _pointerStart = Viewport()->WorldToLocal().Apply(data.pressWorldPosition);
  // Both starts are kept for the whole drag, so OnDrag works from total movement and rounding does
  // not build up from event to event.
  _contentStart = Content()->AnchoredPosition();
  _dragging = true;
  _pointer = data.pointerId;
}

void ScrollView::OnDrag(PointerEventData& data) {
  if (!_dragging || data.pointerId != _pointer || !Content()) return;
  const glm::vec2 local = Viewport()->WorldToLocal().Apply(data.worldPosition);
  glm::vec2 position = _contentStart + (local - _pointerStart);
  // Bounds sees the content where it is now, so Offset is given the step from there to the wanted
  // position, not the position itself.
  const glm::vec2 offset = Offset(position - Content()->AnchoredPosition());
  position += offset;
  // The offset has just put the content on the edge; taking the softened pull away again lets it
  // hang out by that much. Clamped skips this and stays on the edge.
  if (_movement == ScrollMovement::Elastic) {
    Rect content, view;
    Bounds(content, view);
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= Rubber(offset[axis], view.Size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData& data) {
  if (data.pointerId == _pointer) _dragging = false;
}

void ScrollView::LateUpdate() {
  Object* c = Content();
  if (!c) return;
  const float dt = GetEngine().GetTime().unscaledDeltaTime;
  // The drag velocity below divides by dt, so a frame without time is left out.
  if (dt <= 0) return;
  Rect content, view;
  Bounds(content, view);
  const float rest = 0.001f * std::max(view.Size().x, view.Size().y);  // a speed too small to see
  const glm::vec2 offset = Offset({0, 0});
  if (!_dragging && (offset != glm::vec2(0, 0) || _velocity != glm::vec2(0, 0))) {
    glm::vec2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (!_axes[axis]) {
        _velocity[axis] = 0;
        continue;
      }
      // Outside an edge the spring takes over the glide's velocity, so a fast release runs on a
      // little before it turns back. This works with inertia off too.
      if (_movement == ScrollMovement::Elastic && offset[axis] != 0) {
        float speed = _velocity[axis];
        const float target = position[axis] + offset[axis];
        position[axis] = SmoothDamp(position[axis], target, speed, _elasticity, dt);
        if (std::abs(speed) < rest) speed = 0;
        if (std::abs(target - position[axis]) < rest * 0.1f) {
          position[axis] = target;  // settle exactly on the edge
          speed = 0;
        }
        _velocity[axis] = speed;
      } else if (_inertia) {
        // Raising the rate to dt makes the glide independent of frame rate: at 0.135 a speed of
        // 1000 falls to 135 after one second, however many frames that took.
        _velocity[axis] *= std::pow(_decelerationRate, dt);
        if (std::abs(_velocity[axis]) < rest) _velocity[axis] = 0;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0;
      }
    }
    if (_movement == ScrollMovement::Clamped) position += Offset(position - c->AnchoredPosition());
    SetContentPosition(position);
  }
  if (_dragging && _inertia) {
    // Moves a share of the way to the measured speed, 20% for a frame of 0.02 s, so one jerky
    // frame does not decide the glide. The cap at 1 stops long frames from overshooting.
    const glm::vec2 measured = (c->AnchoredPosition() - _previous) / dt;
    _velocity += (measured - _velocity) * std::min(1.f, dt * 10);
  }
  _previous = c->AnchoredPosition();
  const glm::vec2 normalized = NormalizedPosition();
  // The starting value of -1, -1 lies outside the usual range, so the first pass normally reports
  // the position.
  if (normalized != _lastNormalized) {
    _lastNormalized = normalized;
    OnValueChanged.Raise(normalized);
  }
}

glm::vec2 ScrollView::NormalizedPosition() const {
  Rect content, view;
  Bounds(content, view);
  glm::vec2 n{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = content.Size()[axis] - view.Size()[axis];
    if (range > 0) n[axis] = (view.min[axis] - content.min[axis]) / range;
  }
  return n;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  Object* c = Content();
  if (!c) return;
  Rect content, view;
  Bounds(content, view);
  glm::vec2 p = c->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float range = content.Size()[axis] - view.Size()[axis];
    if (!_axes[axis] || range <= 0) continue;
    // For a view of 0 to 100 and content 300 high, the range is 200; position 1 wants the low edge
    // at -200, which brings the top edge to 100.
    const float wantedMin = view.min[axis] - position[axis] * range;
    p[axis] += wantedMin - content.min[axis];
  }
  SetContentPosition(p);
  _velocity = {0, 0};
}

}  // namespace bw

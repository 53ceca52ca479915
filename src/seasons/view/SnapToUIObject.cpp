// Placing the element through its target's own layout, so the offset is in the target's frame.
#include "seasons/view/SnapToUIObject.h"

#include "engine/scene/Object.h"

namespace bw {

// Places an element at an offset in its target's frame, then returns it to its own parent;
// LateUpdate repeats this only when the target's position has changed.
BW_COMPONENT(SnapToUIObject, "SnapToUIObject");

void SnapToUIObject::Describe(Fields& f) {
  f("_offset", _offset);
  f("_defaultTarget", _defaultTarget);
}

void SnapToUIObject::Start() {
  if (auto* target = _defaultTarget.Get()) SetTarget(target);
}

void SnapToUIObject::SetTarget(Object* target) {
  _target.Reset(target);
  if (target) UpdatePosition();
}

void SnapToUIObject::SetOffset(glm::vec2 offset) {
  _offset = offset;
  if (_target) UpdatePosition();
}

void SnapToUIObject::UpdatePosition() {
  Object* target = _target.Get();
  if (!target) return;
  Object& element = GetObject();
  const glm::vec2 scale = element.LocalScale();
  Object* parent = element.Parent();
  element.SetParent(target, false);
  element.SetAnchoredPosition(_offset);
  // The element keeps the place it was just given while going back to its parent. Its local scale
  // is then restored, since changing parents can alter it.
  element.SetParent(parent, true);
  element.SetLocalScale(scale);
  _previousTargetPosition = target->Position();
}

void SnapToUIObject::LateUpdate() {
  Object* target = _target.Get();
  if (!target || target->Position() == _previousTargetPosition) return;
  UpdatePosition();
}

}  // namespace bw

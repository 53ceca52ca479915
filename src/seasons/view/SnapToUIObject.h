// SnapToUIObject: keeps a UI element at a fixed offset from another one, re-placed in the late pass of any frame in
// which the target has moved, so an overlay rides on a scrolling list without being its child.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class SnapToUIObject : public UiBehaviour {
 public:
  void Describe(Fields& f) override;
  void SetTarget(Object* target);
  void SetOffset(glm::vec2 offset);
  void AddOffset(glm::vec2 offset) { SetOffset(_offset + offset); }
  glm::vec2 Offset() const { return _offset; }
  Object* Target() const { return _target.Get(); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void UpdatePosition();

  glm::vec2 _offset{0, 0};
  Ref<Object> _defaultTarget;
  Handle<Object> _target;
  glm::vec3 _previousTargetPosition{0, 0, 0};
};

}  // namespace bw

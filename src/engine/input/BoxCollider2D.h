// BoxCollider2D: a rectangle that world touches and box casts can hit, on its object's layer.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace bw {

class BoxCollider2D : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("size", _size);
    fields("offset", _offset);
  }
  glm::vec2 Size() const { return _size; }
  void SetSize(glm::vec2 size) { _size = size; }
  glm::vec2 Offset() const { return _offset; }
  void SetOffset(glm::vec2 offset) { _offset = offset; }
  int Layer() const;  // the object's layer
  // The box in the object's local space.
  Rect LocalBox() const { return {_offset - _size * 0.5f, _offset + _size * 0.5f}; }
  bool OverlapPoint(glm::vec2 world) const;
  // Axis-aligned bounds of the box in the world.
  Rect WorldBounds() const;

 private:
  void OnEnable() override;
  glm::vec2 _size{1, 1};
  glm::vec2 _offset{0, 0};
};

}  // namespace bw

// 2D placement: an affine matrix type, the plain transform and the UI rectangle (anchors, pivot, size).
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace bw {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Compose(glm::vec2 position, float degrees, glm::vec2 scale);
  Affine operator*(const Affine& o) const;
  glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const;
  float Rotation() const;  // degrees
  glm::vec2 Scale() const;
};

// Unity-like UI rectangle: the rectangle's corners follow the anchors on the parent's rectangle, offset by size.
struct RectData {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};
};

// A rectangle in some object's local space.
struct Rect {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

}  // namespace bw

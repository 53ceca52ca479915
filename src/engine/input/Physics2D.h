// Physics2D: point and box queries against the enabled box colliders, filtered by a mask of layers.
#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/BoxCollider2D.h"

namespace bw {

inline constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  float distance = 0;     // along the cast direction, where the box first touches
  glm::vec2 point{0, 0};  // the cast box's centre at that moment
};

class Physics2D {
 public:
  // The topmost collider (latest enabled) containing the point, or null.
  static BoxCollider2D* OverlapPoint(Engine& engine, glm::vec2 world, uint32_t layerMask = kAllLayers);
  static std::vector<BoxCollider2D*> OverlapPointAll(Engine& engine, glm::vec2 world, uint32_t layerMask = kAllLayers);
  // Sweeps an axis-aligned box from centre along direction for distance; every hit, nearest first.
  static std::vector<RaycastHit2D> BoxCastAll(Engine& engine, glm::vec2 centre, glm::vec2 size, glm::vec2 direction,
                                              float distance, uint32_t layerMask = kAllLayers);
};

}  // namespace bw

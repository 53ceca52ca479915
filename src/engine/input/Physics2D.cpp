// Collider registry and the 2D point and box queries.
#include "engine/input/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

// Colliders add themselves to a registry held as an engine service when they are enabled, and the
// queries read from it. Live drops the dead handles, then filters by active state and layer mask,
// so a disabled collider may stay listed without being found. Point queries test each collider's
// own box in its local space, while box casts test its world bounds. List order settles which
// collider is on top.
BW_COMPONENT(BoxCollider2D, "BoxCollider2D");

namespace {
struct ColliderRegistry : EngineService {
  static constexpr bool kMadeOnFirstUse = true;
  std::vector<Handle<BoxCollider2D>> colliders;  // in the order they were enabled
  std::vector<BoxCollider2D*> Live(uint32_t mask) {
    std::erase_if(colliders, [](const Handle<BoxCollider2D>& c) { return !c; });
    std::vector<BoxCollider2D*> out;
    for (auto& c : colliders) {
      // The range check comes before the shift, because shifting a 32-bit value by a negative
      // count or by 32 and more is undefined.
      const int layer = c->Layer();
      if (c->IsActiveAndEnabled() && layer >= 0 && layer < 32 && (mask & (1u << layer))) out.push_back(c.Get());
    }
    return out;
  }
};
ColliderRegistry& Registry(Engine& engine) { return engine.Service<ColliderRegistry>(); }
}  // namespace

int BoxCollider2D::Layer() const { return GetObject().Layer(); }

bool BoxCollider2D::OverlapPoint(glm::vec2 world) const {
  return LocalBox().Contains(GetObject().WorldToLocal().Apply(world));
}

Rect BoxCollider2D::WorldBounds() const {
  const Rect box = LocalBox();
  const Affine& m = GetObject().LocalToWorld();
  const glm::vec2 corners[4] = {m.Apply(box.min), m.Apply({box.min.x, box.max.y}), m.Apply(box.max),
                                m.Apply({box.max.x, box.min.y})};
  // Starting from a real corner, not zero, keeps the origin out of the bounds.
  Rect r{corners[0], corners[0]};
  for (auto& p : corners) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

void BoxCollider2D::OnEnable() {
  auto& list = Registry(GetEngine()).colliders;
  // Enabling again moves the collider to the end, making it topmost without a duplicate entry.
  std::erase_if(list, [this](const Handle<BoxCollider2D>& c) { return !c || c.Get() == this; });
  list.emplace_back(this);
}

BoxCollider2D* Physics2D::OverlapPoint(Engine& engine, glm::vec2 world, uint32_t layerMask) {
  auto all = OverlapPointAll(engine, world, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Engine& engine, glm::vec2 world, uint32_t layerMask) {
  std::vector<BoxCollider2D*> out;
  auto live = Registry(engine).Live(layerMask);
  for (auto it = live.rbegin(); it != live.rend(); ++it)
    if ((*it)->OverlapPoint(world)) out.push_back(*it);
  return out;
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Engine& engine, glm::vec2 centre, glm::vec2 size, glm::vec2 direction,
                                                float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // A zero direction stays zero, so both axes only check for overlap and hits get distance 0.
  const glm::vec2 dir = length > 0 ? direction / length : glm::vec2{0, 0};
  const glm::vec2 half = size * 0.5f;
  for (BoxCollider2D* c : Registry(engine).Live(layerMask)) {
    // The centre's path against the collider's bounds grown by half the cast box (slab test).
    const Rect b = c->WorldBounds();
    const glm::vec2 lo = b.min - half, hi = b.max + half;
    // Starting at 0 gives boxes that already overlap distance 0 and rejects colliders behind. With
    // half 1, a collider spanning 4 to 6 and a cast from 0 along +x, enter is 3 and leave 7; a
    // distance of 2 misses.
    float enter = 0, leave = distance;
    bool miss = false;
    for (int axis = 0; axis < 2 && !miss; ++axis) {
      const float p = centre[axis], d = dir[axis];
      if (d == 0) {
        miss = p < lo[axis] || p > hi[axis];
        continue;
      }
      float t0 = (lo[axis] - p) / d, t1 = (hi[axis] - p) / d;
      // Moving in the negative direction meets the high side first.
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      miss = enter > leave;
    }
    if (!miss) hits.push_back({c, enter, centre + dir * enter});
  }
  // Stable, so equal distances keep the enabling order.
  std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
  return hits;
}

}  // namespace bw

// Placing a world object against the side of the camera's view.
#include "presentation/camera/ViewEdgeAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(ViewEdgeAnchor, "ViewEdgeAnchor");

void ViewEdgeAnchor::Describe(Fields& fields) {
  fields("side", _side);
  fields("inset", _inset);
  fields("maxOffset", _maxOffset);
}

float ViewEdgeAnchor::OffsetFor(float viewWidth) const {
  const float offset = std::clamp(viewWidth / 2 - _inset, 0.f, std::max(_maxOffset, 0.f));
  return _side == Side::Left ? -offset : offset;
}

void ViewEdgeAnchor::Place() {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  const Rect view = camera->ViewRect();
  const float x = view.Center().x + OffsetFor(view.Size().x);
  // Placed in world space, so a parent off centre or scaled does not move the edge.
  Object& o = GetObject();
  glm::vec3 p = o.Position();
  if (std::abs(p.x - x) < 1e-4f) return;
  p.x = x;
  o.SetPosition(p);
}

}  // namespace bw

// Default hit test of graphics: the object's own rectangle.
#include "engine/render/Graphic.h"

#include "engine/scene/Object.h"

namespace bw {

bool Graphic::HitTest(glm::vec2 world) const {
  const Object& object = GetObject();
  return object.LocalRect().Contains(object.WorldToLocal().Apply(world));
}

bool Graphic::DrawBounds(Rect& out) const {
  const Object& object = GetObject();
  if (!object.IsRect()) return false;
  out = object.WorldBounds();
  return true;
}

}  // namespace bw

// Default hit test of graphics: the object's own rectangle.
#include "engine/render/Graphic.h"

#include "engine/scene/Object.h"

namespace bw {

bool Graphic::HitTest(glm::vec2 world) const {
  const Object& object = GetObject();
  return object.LocalRect().Contains(object.WorldToLocal().Apply(world));
}

}  // namespace bw

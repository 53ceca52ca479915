// Default hit test of graphics: the object's own rectangle.
#include "engine/render/Graphic.h"

#include "engine/scene/Object.h"

namespace bw {

// Answers pointer hits and culling bounds from the object's rectangle: HitTest brings the world
// point into local space and checks it against HitRect, while the Note methods pass changes to the
// object only for an attached ray target.
bool Graphic::HitRect(Rect& local) const {
  local = GetObject().LocalRect();
  return true;
}

void Graphic::NoteRays() {
  if (_raycastTarget && Attached()) GetObject().NoteRayTaker(SortingOrder());
}

void Graphic::NoteHitRect() {
  if (_raycastTarget && Attached()) GetObject().NoteHitChanged();
}

bool Graphic::HitTest(glm::vec2 world) const {
  Rect local;
  return HitRect(local) && local.Contains(GetObject().WorldToLocal().Apply(world));
}

bool Graphic::DrawBounds(Rect& out) const {
  const Object& object = GetObject();
  if (!object.IsRect()) return false;
  out = object.WorldBounds();
  return true;
}

}  // namespace bw

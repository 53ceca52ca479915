// A seat is looked at through the HUD as it now lies over the camera, the way the side column measures the boards.
#include "production/world/HiddenSeats.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "production/world/SideColumnPlacer.h"

namespace bw {

// Hides tries a face against the objects in _covers, then against the direct children of each
// object in _columns, and stops at the first that covers enough. Over carries the HUD object's
// bounds through its canvas into the camera's view, and Covered gives the share to compare.
BW_COMPONENT(HiddenSeats, "HiddenSeats");

float HiddenSeats::Covered(const Rect& face, const Rect& cover) {
  const glm::vec2 size = face.Size();
  if (size.x <= 0 || size.y <= 0) return 0;
  const glm::vec2 lo = glm::max(face.min, cover.min), hi = glm::min(face.max, cover.max);
  // Rectangles that only touch give 0. Apart on both axes, the two negative differences would
  // otherwise multiply into a positive share.
  if (hi.x <= lo.x || hi.y <= lo.y) return 0;
  // A 2 by 2 face overlapped by 1 by 1 gives 1 / 4 = 0.25, over the default share of 0.2.
  return (hi.x - lo.x) * (hi.y - lo.y) / (size.x * size.y);
}

bool HiddenSeats::Hides(const Rect& face) const {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return false;
  const Rect view = camera->ViewRect();
  for (const auto& cover : _covers)
    if (cover && Over(face, *cover, view)) return true;
  for (const auto& column : _columns)
    if (column)
      for (const auto& cover : column->Children())
        if (Over(face, *cover, view)) return true;
  return false;
}

bool HiddenSeats::Over(const Rect& face, const Object& cover, const Rect& view) const {
  if (!cover.ActiveInHierarchy() || !cover.IsRect()) return false;
  const auto* scaler = cover.GetComponentInParent<CanvasScaler>();
  if (!scaler) return false;
  const Rect over = SideColumnPlacer::OverView(cover.WorldBounds(), scaler->GetObject().WorldBounds(), view);
  return Covered(face, over) > _share;
}

}  // namespace bw

// A button is laid over the world through the HUD as it now stands over the camera, the way the side column measures
// the boards.
#include "production/world/SideButtonsOverWorld.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "production/world/SideColumnPlacer.h"

namespace bw {

// Measures how much of a world rectangle the HUD hides. Covered goes through the single buttons
// and the children of the columns, Over brings each into world space, and Share compares the two
// rectangles.
BW_COMPONENT(SideButtonsOverWorld, "SideButtonsOverWorld");

// The overlap is divided by the area of r, not of cover: a 2 by 2 rectangle covered over a 1 by 2
// strip gives 0.5. An empty r or touching edges give 0.
float SideButtonsOverWorld::Share(const Rect& r, const Rect& cover) {
  const glm::vec2 size = r.Size();
  if (size.x <= 0 || size.y <= 0) return 0;
  const glm::vec2 lo = glm::max(r.min, cover.min), hi = glm::min(r.max, cover.max);
  if (hi.x <= lo.x || hi.y <= lo.y) return 0;
  return (hi.x - lo.x) * (hi.y - lo.y) / (size.x * size.y);
}

float SideButtonsOverWorld::Covered(const Rect& world) const {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return 0;
  const Rect view = camera->ViewRect();
  // The largest share, not the sum: buttons hiding 0.3 and 0.2 give 0.3.
  float most = 0;
  for (const auto& button : _buttons)
    if (button) most = std::max(most, Over(world, *button, view));
  for (const auto& column : _columns)
    if (column)
      for (const auto& button : column->Children()) most = std::max(most, Over(world, *button, view));
  return most;
}

float SideButtonsOverWorld::Over(const Rect& world, const Object& button, const Rect& view) const {
  if (!button.ActiveInHierarchy() || !button.IsRect()) return 0;
  const auto* scaler = button.GetComponentInParent<CanvasScaler>();
  if (!scaler) return 0;
  return Share(world, SideColumnPlacer::OverView(button.WorldBounds(), scaler->GetObject().WorldBounds(), view));
}

}  // namespace bw

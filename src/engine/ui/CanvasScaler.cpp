// CanvasScaler: the canvas size and place from the main camera.
#include "engine/ui/CanvasScaler.h"

#include <bit>

#include "engine/render/Camera.h"

namespace bw {

BW_COMPONENT(CanvasScaler, "CanvasScaler");

void CanvasScaler::SetLayout(int axis) {
  Camera* camera = Camera::Main(GetEngine());
  Object& o = GetObject();
  if (!camera || o.Parent()) return;
  if (axis == 0) {
    // A camera that sees less than the reference height (a world fitted to the width of a wide screen) shrinks
    // the canvas with it, so the whole reference screen's layout still fits.
    const float height = 2 * camera->HalfHeight() * kReferencePixelsPerUnit;
    const float shrink = height > 0 && height < kReferenceScreen.y ? height / kReferenceScreen.y : 1;
    o.SetLocalScale({shrink / kReferencePixelsPerUnit, shrink / kReferencePixelsPerUnit});
    o.SetPivot({0.5f, 0.5f});
    // As wide as the camera sees, so bars and backdrops reach the screen's edges on every shape.
    const float seen = camera->ViewRect().Size().x * kReferencePixelsPerUnit / shrink;
    o.SetSizeDelta({seen > 0 ? seen : kReferenceScreen.x, height / shrink});
    BeforeLayout();
  }
}

void CanvasScaler::BeforeLayout() {
  Camera* camera = Camera::Main(GetEngine());
  Object& o = GetObject();
  if (!camera || o.Parent()) return;
  const glm::vec2 centre = camera->ViewRect().Center();
  if (o.Position() != glm::vec3(centre.x, centre.y, _depth)) o.SetPosition({centre.x, centre.y, _depth});
}

uint64_t CanvasScaler::Signature() const {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return 0;
  uint64_t h = 1469598103934665603ull;
  for (float v : {camera->HalfHeight(), camera->ViewRect().Size().x})
    h = (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull;
  return h;
}

}  // namespace bw

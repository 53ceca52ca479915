// Camera projection between window pixels, reference pixels and the world.
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

// Maps points between window pixels, reference pixels and world units for an orthographic camera.
// Enabled cameras and one viewport sit in a per-engine registry, so every camera of an engine
// projects through the same viewport. HalfHeight sets the visible size, ViewRect turns it into a
// world rectangle around the object's position, and the point conversions interpolate across that
// rectangle.
BW_COMPONENT(Camera, "Camera");

namespace {
// Cameras and the viewport per engine: an engine service keeps them.
struct CameraRegistry : EngineService {
  static constexpr bool kMadeOnFirstUse = true;
  std::vector<Handle<Camera>> cameras;
  Viewport viewport;
};
CameraRegistry& Registry(Engine& engine) { return engine.Service<CameraRegistry>(); }
}  // namespace

void Camera::OnEnable() { Registry(GetEngine()).cameras.emplace_back(this); }

void Camera::OnDisable() {
  auto& cameras = Registry(GetEngine()).cameras;
  // Handles that have gone empty are swept out along with this camera.
  std::erase_if(cameras, [this](const Handle<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::Main(Engine& engine) {
  // Enabling appends, so the camera enabled longest wins; one switched off and on again goes to
  // the back.
  for (auto& c : Registry(engine).cameras)
    if (c && c->IsActiveAndEnabled()) return c.Get();
  return nullptr;
}

void Camera::SetViewport(Engine& engine, const Viewport& viewport) { Registry(engine).viewport = viewport; }
const Viewport& Camera::GetViewport(Engine& engine) { return Registry(engine).viewport; }

float Camera::HalfHeight() const {
  const Viewport& v = GetViewport(GetEngine());
  if (v.width <= 0 || v.height <= 0) return _orthographicSize;
  const float reference = kReferenceScreen.x / kReferenceScreen.y, shape = v.width / v.height;
  // A viewport narrower than the reference sees more height so that its width stays the same: at
  // half the reference shape, a size of 5 becomes 10. A wider one keeps the height and sees more
  // at the sides.
  return shape < reference ? _orthographicSize * reference / shape : _orthographicSize;
}

float Camera::PixelsPerUnit() const {
  const Viewport& v = GetViewport(GetEngine());
  return v.height / (2 * HalfHeight());
}

Rect Camera::ViewRect() const {
  const Viewport& v = GetViewport(GetEngine());
  const glm::vec3 p = GetObject().Position();
  const float halfH = HalfHeight(), halfW = halfH * v.width / v.height;
  return {{p.x - halfW, p.y - halfH}, {p.x + halfW, p.y + halfH}};
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen) const {
  const Viewport& v = GetViewport(GetEngine());
  const Rect view = ViewRect();
  const float tx = (screen.x - v.x) / v.width, ty = (screen.y - v.y) / v.height;
  // Screen y grows downward and world y upward, so ty = 0 is the view's top edge.
  return {view.min.x + tx * view.Size().x, view.max.y - ty * view.Size().y};
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world) const {
  const Viewport& v = GetViewport(GetEngine());
  const Rect view = ViewRect();
  const glm::vec2 t = (world - view.min) / view.Size();
  return {v.x + t.x * v.width, v.y + (1 - t.y) * v.height};
}

glm::vec2 Camera::ReferenceToWorld(glm::vec2 reference) const {
  const Viewport& v = GetViewport(GetEngine());
  // Each axis scales on its own, so the reference's corners land on the viewport's corners
  // whatever its shape.
  return ScreenToWorld(
      {v.x + reference.x / kReferenceScreen.x * v.width, v.y + reference.y / kReferenceScreen.y * v.height});
}

glm::vec2 Camera::WorldToReference(glm::vec2 world) const {
  const Viewport& v = GetViewport(GetEngine());
  const glm::vec2 s = WorldToScreen(world);
  return {(s.x - v.x) / v.width * kReferenceScreen.x, (s.y - v.y) / v.height * kReferenceScreen.y};
}

}  // namespace bw

// The fit is taken when the camera wakes and again only when the game area changes its shape (a resized window).
#include "presentation/camera/ResponsiveVerticalCamera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

BW_COMPONENT(ResponsiveVerticalCamera, "ResponsiveVerticalCamera");

float ResponsiveVerticalCamera::SizeFor(float pixelWidth, float pixelHeight) const {
  if (pixelWidth <= 0 || pixelHeight <= 0 || _defaultResolution.y <= 0) return _defaultOrthographicSize;
  return _defaultOrthographicSize * (_defaultResolution.x / _defaultResolution.y) / (pixelWidth / pixelHeight);
}

void ResponsiveVerticalCamera::Awake() {
  if (!_camera) _camera.Set(GetObject().GetComponent<Camera>());
  Fit();
  Camera::OnViewportChange(GetEngine()).Subscribe(*this, [this] { Fit(); });
}

void ResponsiveVerticalCamera::Fit() {
  if (!_camera) return;
  const Viewport& viewport = Camera::GetViewport(GetEngine());
  _camera->SetFitsNarrowScreens(false);
  _camera->SetOrthographicSize(SizeFor(viewport.width, viewport.height));
}

}  // namespace bw

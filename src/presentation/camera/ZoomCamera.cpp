// Pinch and automatic zoom.
#include "presentation/camera/ZoomCamera.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "presentation/input/PointerInputController.h"
#include "primitives/equations/EasingCurves.h"

namespace bw {

// Sets an orthographic camera's size from a pinch or a timed zoom, both ending in SetZoom, which
// clamps the size, writes it to the camera and tells listeners. Awake finds the camera and joins
// the late-update list, where a running automatic zoom goes first and ignores both lock and pinch.
// ScreenLimits stands apart and keeps its measurement in an engine service.
BW_COMPONENT(ZoomCamera, "ZoomCamera");

void ZoomCamera::Describe(Fields& fields) {
  fields("_autoZoomDuration", _autoZoomDuration);
  fields("_pinchToZoomFactor", _pinchToZoomFactor);
  fields("_minZoom", _minZoom);
  fields("_maxZoom", _maxZoom);
}

std::string ZoomCamera::Name() const { return GetObject().Name() + ".ZoomCamera"; }

void ZoomCamera::Awake() {
  _camera = GetObject().GetComponent<Camera>();
  LateUpdateManager::Join(GetEngine(), *this);
}

void ZoomCamera::OnDestroy() { LeaveList(); }

float ZoomCamera::Size() const { return _camera ? _camera->OrthographicSize() : _minZoom; }

void ZoomCamera::Zoom(float value) { SetZoom(Size() + value); }

// The factor is the smallest size over the present one: with limits 4 and 10, size 4 gives 1 and
// size 10 gives 0.4. Listeners hear of every call, even one that leaves the size as it was.
// std::clamp needs _minZoom to be no greater than _maxZoom.
void ZoomCamera::SetZoom(float value) {
  const float size = std::clamp(value, _minZoom, _maxZoom);
  if (_camera) _camera->SetOrthographicSize(size);
  _zoomFactor = _minZoom / size;
  OnZoomChange.Raise(_zoomFactor);
}

void ZoomCamera::LockZoomThisFrame() {
  // A standing lock from SetZoomLocked has no unlock pending, so it survives this call; a lock
  // made here is lifted at the end of the next OnLateUpdate.
  if (!_zoomLocked || _unlockZoomNextFrame) _unlockZoomNextFrame = true;
  _zoomLocked = true;
}

void ZoomCamera::AutoZoom(float value) {
  _autoZoomStartingValue = Size();
  _autoZoomDestinyValue = std::clamp(value, _minZoom, _maxZoom);
  _autoZoomTime = GetEngine().GetTime().time;
  _isAutoZoom = true;
}

void ZoomCamera::OnLateUpdate() {
  if (_isAutoZoom) {
    const double t = GetEngine().GetTime().time - _autoZoomTime;
    if (t > _autoZoomDuration) {
      _isAutoZoom = false;
      SetZoom(_autoZoomDestinyValue);
    } else {
      SetZoom(static_cast<float>(EasingCurves::Evaluate(EasingCurves::Curve::QuadEaseOut, t, _autoZoomStartingValue,
                                                        _autoZoomDestinyValue - _autoZoomStartingValue,
                                                        _autoZoomDuration)));
    }
  } else if (!_zoomLocked) {
    auto* pointer = PointerInputController::Instance(GetEngine());
    // Fingers closing enlarge the view: a zoom out.
    if (pointer && pointer->IsPinching()) Zoom(pointer->PinchValue() * _pinchToZoomFactor);
  }
  if (_unlockZoomNextFrame) {
    _unlockZoomNextFrame = false;
    _zoomLocked = false;
  }
}

glm::vec2 ScreenDeviceHelper::ScreenLimits(Engine& engine) {
  struct Cache : EngineService {
    glm::vec2 limits{0, 0};
  };
  auto* cache = engine.TryService<Cache>();
  if (!cache) cache = &engine.AddService<Cache>();
  // A near-zero vector means not measured yet, so a call made before there is a main camera
  // returns zero and a later one tries again.
  if (cache->limits.x * cache->limits.x + cache->limits.y * cache->limits.y < 1e-10f) {
    // Half the world point of the screen's top-right corner.
    if (Camera* main = Camera::Main(engine)) cache->limits = main->ViewRect().max * 0.5f;
  }
  return cache->limits;
}

}  // namespace bw

// ZoomCamera: the world camera's orthographic size by pinch or an automatic zoom, reported as a zoom factor.
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/frameloop/UpdateManager.h"

namespace bw {

class Camera;

class ZoomCamera : public Component, public ILateUpdatable {
 public:
  void Describe(Fields& fields) override;
  std::string Name() const override;
  void OnLateUpdate() override;

  bool ZoomLocked() const { return _zoomLocked; }
  void SetZoomLocked(bool locked) { _zoomLocked = locked; }
  float MinZoom() const { return _minZoom; }
  void SetMinZoom(float zoom) { _minZoom = zoom; }
  float MaxZoom() const { return _maxZoom; }
  void SetMaxZoom(float zoom) { _maxZoom = zoom; }
  float ZoomFactor() const { return _zoomFactor; }
  void Zoom(float value);
  void SetZoom(float value);
  void LockZoomThisFrame();
  void AutoZoom(float value);

  Event<float> OnZoomChange;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float Size() const;
  float _autoZoomDuration = 0.3f;
  float _pinchToZoomFactor = 0.01f;
  float _minZoom = 4, _maxZoom = 10;
  Camera* _camera = nullptr;
  bool _zoomLocked = false, _unlockZoomNextFrame = false;
  float _zoomFactor = 1;
  float _autoZoomStartingValue = 0, _autoZoomDestinyValue = 0;
  double _autoZoomTime = 0;
  bool _isAutoZoom = false;
};

// The screen's half extent in world units, measured once through the main camera.
class ScreenDeviceHelper {
 public:
  static glm::vec2 ScreenLimits(Engine& engine);
};

}  // namespace bw

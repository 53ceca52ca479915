// PointerInputController: the scene's one source of touch state for world objects and cameras: one finger's
// down, up, hold and click on 2D colliders, whether it is over UI, and the two-finger pinch. Evaluated at most
// once a frame, on the first question of that frame.
#pragma once
#include <glm/vec3.hpp>
#include <limits>
#include <string>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Singleton.h"

namespace bw {

class Camera;

class PointerInputController : public Singleton<PointerInputController> {
 public:
  static constexpr const char* kTypeName = "PointerInputController";
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  void Describe(Fields& fields) override;

  bool Touched();
  bool TouchedDown();
  bool TouchedUp();
  bool IsDragging();
  bool IsTouchingUI();
  Object* Touch();
  bool IsPinching();
  float PinchValue();
  // The first touch's window position, or infinity without a touch; does not evaluate.
  glm::vec3 TouchPosition() const;
  bool GetTouchScreenPosition(glm::vec3& position) const;
  bool GetTouchWorldPosition(glm::vec3& position) const;

  bool IsTouched(const std::string& tag, bool ignoreCanvas);
  bool IsTouched(const Object* target, bool ignoreCanvas);
  bool IsClicked(const std::string& tag, bool ignoreCanvas);
  bool IsClicked(const Object* target, bool ignoreCanvas);
  bool IsTouchedDown(const std::string& tag, bool ignoreCanvas) { return IsTouched(tag, ignoreCanvas) && _touchedDown; }
  bool IsTouchedDown(const Object* target, bool ignoreCanvas) {
    return IsTouched(target, ignoreCanvas) && _touchedDown;
  }
  bool IsTouchedUp(const std::string& tag, bool ignoreCanvas) { return IsTouched(tag, ignoreCanvas) && _touchedUp; }
  bool IsTouchedUp(const Object* target, bool ignoreCanvas) { return IsTouched(target, ignoreCanvas) && _touchedUp; }

  void SetCamera(Camera* camera) { _camera.Set(camera); }

 private:
  void Evaluate();
  Camera* WorldCamera() const;
  Object* PointTest(glm::vec2 window) const;

  float _dragThresholdTime = 0.1f;
  float _dragThresholdSize = 12;
  int _touchableLayerMasks = -1;
  int _touchableUiLayerMasks = -1;
  Ref<Camera> _camera;
  uint64_t _lastRaycastFrame = static_cast<uint64_t>(-1);
  bool _touchedDown = false, _touchedUp = false, _clicked = false, _dragging = false, _touchingUI = false;
  glm::vec3 _touchDownPosition{0, 0, 0};
  Handle<Object> _touchDown;
  Handle<Object> _touch;
  bool _touchDownTouchingUI = false;
  bool _pinching = false;
  float _lastPinchMagnitude = 0;
  float _pinchValue = 0;
  double _dragTime = 0;
  bool _wasTouchedUp = true;
};

}  // namespace bw

// Touch state, evaluated lazily once a frame.
#include "presentation/input/PointerInputController.h"

#include <glm/geometric.hpp>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace bw {

// Turns the raw touch list into answers about presses, releases, holds, clicks and pinches on
// world objects. The state queries go through Evaluate, which works once per frame number and
// leaves its results in fields, so the answers within a frame rest on one evaluation. The position
// getters read the input directly instead. The pressed object, the UI state at the press and the
// last finger distance are carried from frame to frame, because clicks and pinches compare the
// present with them.
BW_COMPONENT(PointerInputController, "PointerInputController");

void PointerInputController::Describe(Fields& fields) {
  Singleton::Describe(fields);
  fields("_dragThresholdTime", _dragThresholdTime);
  fields("_dragThresholdSize", _dragThresholdSize);
  fields("_touchableLayerMasks", _touchableLayerMasks);
  fields("_touchableUiLayerMasks", _touchableUiLayerMasks);
  fields("_camera", _camera);
}

bool PointerInputController::Touched() {
  Evaluate();
  const auto& input = GetEngine().Service<Input>();
  // When a second finger ends the touch there are two touches, yet that frame still counts as
  // touched through _touchedUp.
  return input.TouchCount() == 1 || _touchedUp;
}
bool PointerInputController::TouchedDown() { return Evaluate(), _touchedDown; }
bool PointerInputController::TouchedUp() { return Evaluate(), _touchedUp; }
bool PointerInputController::IsDragging() { return Evaluate(), _dragging; }
bool PointerInputController::IsTouchingUI() { return Evaluate(), _touchingUI; }
Object* PointerInputController::Touch() { return Evaluate(), _touch.Get(); }
bool PointerInputController::IsPinching() { return Evaluate(), _pinching; }
float PointerInputController::PinchValue() { return Evaluate(), _pinchValue; }

glm::vec3 PointerInputController::TouchPosition() const {
  const auto& touches = GetEngine().Service<Input>().Touches();
  if (touches.empty()) return {kInfinity, kInfinity, 0};
  return {touches[0].position, 0};
}

bool PointerInputController::GetTouchScreenPosition(glm::vec3& position) const {
  const auto& touches = GetEngine().Service<Input>().Touches();
  if (touches.size() != 1) {
    position = {kInfinity, kInfinity, kInfinity};
    return false;
  }
  position = {touches[0].position, 0};
  return true;
}

bool PointerInputController::GetTouchWorldPosition(glm::vec3& position) const {
  if (!GetTouchScreenPosition(position)) return false;
  Camera* camera = WorldCamera();
  // The position already holds window coordinates here, so callers may use it as a world point
  // only when the result is true.
  if (!camera) return false;
  position = {camera->ScreenToWorld({position.x, position.y}), 0};
  return true;
}

bool PointerInputController::IsTouched(const std::string& tag, bool ignoreCanvas) {
  Evaluate();
  return _touch && _touch->HasTag(tag) && (ignoreCanvas || !_touchingUI);
}
bool PointerInputController::IsTouched(const Object* target, bool ignoreCanvas) {
  Evaluate();
  return _touch && _touch.Get() == target && (ignoreCanvas || !_touchingUI);
}
bool PointerInputController::IsClicked(const std::string& tag, bool ignoreCanvas) {
  return (ignoreCanvas || !_touchDownTouchingUI) && IsTouched(tag, ignoreCanvas) && _clicked;
}
bool PointerInputController::IsClicked(const Object* target, bool ignoreCanvas) {
  return (ignoreCanvas || !_touchDownTouchingUI) && IsTouched(target, ignoreCanvas) && _clicked;
}

Camera* PointerInputController::WorldCamera() const { return _camera ? _camera.Get() : Camera::Main(GetEngine()); }

Object* PointerInputController::PointTest(glm::vec2 window) const {
  Camera* camera = WorldCamera();
  if (!camera) return nullptr;
  // A mask of -1 becomes all bits set, which lets every layer be hit.
  auto* hit =
      Physics2D::OverlapPoint(GetEngine(), camera->ScreenToWorld(window), static_cast<uint32_t>(_touchableLayerMasks));
  return hit ? &hit->GetObject() : nullptr;
}

void PointerInputController::Evaluate() {
  const uint64_t frame = GetEngine().GetTime().frameCount;
  if (_lastRaycastFrame == frame) return;
  _touchedDown = _touchedUp = _clicked = _dragging = _touchingUI = false;
  _pinchValue = 0;
  const auto& touches = GetEngine().Service<Input>().Touches();
  const double now = GetEngine().GetTime().time;
  if (touches.size() == 1) {
    const auto& touch = touches[0];
    _touchedDown = touch.phase == TouchPhase::Began;
    // _wasTouchedUp outlives the frame, so a release reported here is not reported again if more
    // fingers follow.
    _touchedUp = _wasTouchedUp = touch.phase == TouchPhase::Ended;
    _touchingUI = false;
    for (Object* hit : GetEngine().Service<PointerEvents>().RaycastAll(touch.position))
      if ((1u << hit->Layer()) & static_cast<uint32_t>(_touchableUiLayerMasks)) _touchingUI = true;
    const glm::vec3 position{touch.position, 0};
    if (_touchedDown) {
      // With the default 0.1 s, a press at 2.0 s can become a hold from 2.1 s on.
      _dragTime = now + _dragThresholdTime;
    } else if (now >= _dragTime && glm::distance(_touchDownPosition, position) < _dragThresholdSize) {
      // A hold: long enough and still near where it went down; not a movement test.
      _dragging = true;
    }
    if (Object* hit = PointTest(touch.position)) {
      _touch.Reset(hit);
      if (_touchedDown) {
        _touchDownPosition = position;
        _touchDown.Reset(hit);
        _touchDownTouchingUI = _touchingUI;
      } else if (_touchedUp && _touch == _touchDown && !_dragging) {
        // A click needs the release on the object that was pressed, and no hold in this frame:
        // with the defaults, letting go after 0.05 s clicks, while letting go after 0.3 s within
        // 12 pixels of the press does not.
        _clicked = true;
        _touchDown.Reset();
        _touchDownTouchingUI = false;
      } else if (_touch.Get() != _touchDown.Get()) {
        // The finger has slid onto another object, so the press is forgotten and sliding back will
        // not click.
        _touchDown.Reset();
        _touchDownTouchingUI = false;
      }
    } else {
      _touch.Reset();
      _touchDown.Reset();
      _touchDownTouchingUI = false;
    }
  } else if (touches.empty() || _wasTouchedUp) {
    // Either no finger is down, or several are and the release has already been reported.
    _touch.Reset();
    _touchDown.Reset();
    _touchDownTouchingUI = false;
  } else {
    // A second finger ends the single touch as a release.
    _touchedUp = true;
    if (_touch) {
      Object* hit = PointTest(touches[0].position);
      _touch.Reset(hit);
      // The hold test plays no part here, as _dragging was cleared at the top of this evaluation.
      if (hit && hit == _touchDown.Get()) _clicked = true;
    }
    _touchDown.Reset();
    // Keeps the following frames with several fingers from raising the release again.
    _wasTouchedUp = true;
    _touchDownTouchingUI = false;
  }
  if (touches.size() == 2) {
    const float magnitude = glm::distance(touches[1].position, touches[0].position);
    // The first frame of a pinch only records the distance and reports 0. After that the value is
    // positive as the fingers close: from 200 to 180 pixels gives 20.
    if (_pinching) _pinchValue = _lastPinchMagnitude - magnitude;
    _lastPinchMagnitude = magnitude;
    _pinching = true;
  } else {
    _pinching = false;
  }
  _lastRaycastFrame = frame;
}

}  // namespace bw

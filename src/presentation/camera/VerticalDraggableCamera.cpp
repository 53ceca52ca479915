// The world camera's drag, glide, spring-back, automatic moves, parallax and locks.
#include "presentation/camera/VerticalDraggableCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "presentation/camera/ZoomCamera.h"
#include "presentation/input/PointerInputController.h"
#include "primitives/equations/EasingCurves.h"

namespace bw {

// Moves the camera along y by one route: drags, glides, eased moves and jumps all end in Move,
// which clamps to the rigid limits, carries the parallax layers and raises OnCameraMove. Start
// derives the limits and joins the late updates. Each late update then checks for a changed view
// height, runs an automatic move or else, if unlocked, the drag or glide, lifts a one-frame lock,
// and last shifts layers by device tilt. Whatever changes the bounds, zoom or view height must
// call ComputeLimits, as every path relies on the stored limits.
BW_COMPONENT(VerticalDraggableCamera, "VerticalDraggableCamera");

void VerticalDraggableCamera::Describe(Fields& fields) {
  fields("_cameraScreenMoveMargin", _cameraScreenMoveMargin);
  fields("_cameraScreenSoftLimitLength", _cameraScreenSoftLimitLength);
  fields("_minPosition", _minPosition);
  fields("_maxPosition", _maxPosition);
  fields("_maxSpeed", _maxSpeed);
  fields("_translationSpeed", _translationSpeed);
  fields("_acceleration", _acceleration);
  fields("_elasticity", _elasticity);
  fields("_autoMoveDuration", _autoMoveDuration);
  fields("_enableDrag", _enableDrag);
  fields("_accelerometerMultiplier", _accelerometerMultiplier);
  fields("_accelerometerLimit", _accelerometerLimit);
  fields("_accelerometerThreshold", _accelerometerThreshold);
}

std::string VerticalDraggableCamera::Name() const { return GetObject().Name() + ".VerticalDraggableCamera"; }

// Looked up on first use and cached; while the handle is empty each call searches again, and the
// result is null if the object has no camera.
Camera* VerticalDraggableCamera::GetCamera() const {
  if (!_camera) _camera.Reset(GetObject().GetComponent<Camera>());
  return _camera.Get();
}

float VerticalDraggableCamera::Y() const { return GetObject().Position().y; }

void VerticalDraggableCamera::Start() {
  // The zoom factor must be known before the distance below is multiplied by it.
  if (auto* zoom = GetObject().GetComponent<ZoomCamera>()) {
    _zoomFactor = zoom->ZoomFactor();
    zoom->OnZoomChange.Subscribe(*this, [this](float factor) { SetZoomFactor(factor); });
  }
  _distanceToCenter = GetCamera() ? GetCamera()->HalfHeight() * _zoomFactor : 0;  // unzoomed, as the limits divide
  ComputeLimits();
  _lastAccelerometerPosition = GetEngine().Service<Input>().Acceleration().x;
  LateUpdateManager::Join(GetEngine(), *this);
  _initialized = true;
  // Raised last, so listeners find the limits computed and Initialized() true.
  OnInitialize.Raise();
}

// Keeps the view's edge, not its centre, inside the bounds. With bounds -5 and 5, distance 3, no
// margin, zoom 1 and soft length 1, b is 3, the soft limits are -2 and 2 and the rigid ones -3 and
// 3. The bounds must lie at least 2 * b apart, or the soft limits cross.
void VerticalDraggableCamera::ComputeLimits() {
  const float b = (_distanceToCenter + _cameraScreenMoveMargin) / _zoomFactor;
  _minSoftLimit = _minPosition + b;
  _maxSoftLimit = _maxPosition - b;
  _minRigidLimit = _minSoftLimit - _cameraScreenSoftLimitLength;
  _maxRigidLimit = _maxSoftLimit + _cameraScreenSoftLimitLength;
}

void VerticalDraggableCamera::SetZoomFactor(float factor) {
  // Zero or less becomes 1, since ComputeLimits divides by the factor.
  _zoomFactor = factor > 0 ? factor : 1;
  ComputeLimits();
  // Zooming out may show past a bound: keep the centre inside the new range.
  if (Y() > _maxRigidLimit || Y() < _minRigidLimit) Move(0);
}

// Holds back the finger and the glide only; automatic moves and a running tween do not test the
// lock.
void VerticalDraggableCamera::SetMovementLocked(bool locked) {
  _movementLocked = locked;
  if (locked) _movingCamera = _isMovingCamera = false;
}

// Holders form a set, so adding one twice still takes a single removal.
void VerticalDraggableCamera::AddPopupLock(const void* holder) {
  _popupHolds.insert(holder);
  _movingCamera = _isMovingCamera = false;
}

void VerticalDraggableCamera::RemovePopupLock(const void* holder) {
  _popupHolds.erase(holder);
  if (!_popupHolds.empty() || !_pendingMove) return;
  const auto [y, duration] = *_pendingMove;
  DoMoveTo(y, duration);
}

// A lock set through SetMovementLocked is left in place: the unlock is scheduled only if the
// camera was free or already under a one-frame lock.
void VerticalDraggableCamera::LockMovementThisFrame() {
  if (!_movementLocked || _unlockMovementNextFrame) _unlockMovementNextFrame = true;
  _isMovingCamera = _movingCamera = false;
  _movementLocked = true;
}

void VerticalDraggableCamera::SetEnableDrag(bool enable) {
  _enableDrag = enable;
  if (!enable) _movingCamera = false;
}

void VerticalDraggableCamera::SetSoftLimitLength(float length) {
  _cameraScreenSoftLimitLength = length;
  ComputeLimits();
}

void VerticalDraggableCamera::SetMinPosition(float position) {
  _minPosition = position;
  ComputeLimits();
}

void VerticalDraggableCamera::SetMaxPosition(float position) {
  _maxPosition = position;
  ComputeLimits();
  // MoveTo clamps its target, so with a maximum of 5 and a view half of 3 the camera lands on 2,
  // not 5.
  if (OutOfTheLimits()) MoveTo(_maxPosition);
}

bool VerticalDraggableCamera::OutOfTheMinLimit() const { return Y() < _minSoftLimit; }
// Despite the name, this tests the upper soft limit on y.
bool VerticalDraggableCamera::OutOfTheRightLimit() const { return Y() > _maxSoftLimit; }

void VerticalDraggableCamera::Move(float move) {
  const float y = Y();
  if (y + move > _maxRigidLimit) {
    move = _maxRigidLimit - y;
  } else if (y + move < _minRigidLimit) {
    move = _minRigidLimit - y;
  }
  // Stays set until a caller clears it, so code that ends a movement must clear it after its last
  // Move.
  _isMovingCamera = true;
  auto& object = GetObject();
  object.SetPosition(object.Position() + glm::vec3(0, move, 0));
  // Layers get the clamped move and stop with the camera. The key only identifies a layer; the
  // handle tells whether it still exists.
  for (auto& [key, layer] : _parallaxMovement)
    if (auto* o = layer.first.Get()) o->SetPosition(o->Position() + glm::vec3(0, move * layer.second, 0));
  OnCameraMove.Raise();
}

void VerticalDraggableCamera::MoveTo(float positionY) {
  _move.Kill();  // a jump puts the camera where it is asked, and no eased move carries it off again
  // It rests inside the soft limits: past one, only a release springs the camera back, and a drag that pulls on
  // towards the rigid end could not move it at all.
  Move(std::min(std::max(positionY, _minSoftLimit), _maxSoftLimit) - Y());
}

void VerticalDraggableCamera::Translate(bool direction) {
  const float step = _translationSpeed * GetEngine().GetTime().deltaTime;
  if (direction ? Y() > _maxSoftLimit : Y() < _minSoftLimit) return;
  // Locks before moving, because locking clears _isMovingCamera and Move sets it again.
  LockMovementThisFrame();
  Move(direction ? step : -step);
}

// Only y is animated. The target is clamped to the soft limits, so passing the camera's own
// position springs it back: from 2.5 to a limit of 2. A new call replaces a running move without
// raising OnAutoMoveEnd for it.
void VerticalDraggableCamera::AutoMove(glm::vec3 position, float duration) {
  const float y = position.y > _maxSoftLimit ? _maxSoftLimit : std::max(position.y, _minSoftLimit);
  _autoMoveStartingPosition = GetObject().Position();
  _autoMoveDestinyPosition = {position.x, y, position.z};
  _autoMoveDuration = duration;
  _autoMoveTime = GetEngine().GetTime().time;
  _isAutoMoving = true;
}

void VerticalDraggableCamera::AutoMove(float yPosition) {
  const auto p = GetObject().Position();
  AutoMove(glm::vec3(p.x, yPosition, p.z), 0.02f);
}

void VerticalDraggableCamera::DoMoveTo(float positionY, float duration) {
  if (!_popupHolds.empty()) {
    // Only the latest request is kept while popups hold the camera.
    _pendingMove.emplace(positionY, duration);
    return;
  }
  _pendingMove.reset();
  _move.Kill();
  // The tween yields absolute heights; turning each into a difference lets Move clamp it and carry
  // the layers.
  _move = GetEngine().Service<Tweens>().Float(*this, Y(), positionY, duration, [this](float y) { Move(y - Y()); });
}

void VerticalDraggableCamera::AddToParallax(Object& layer, float speedMultiplier) {
  // The first registration wins: adding the same layer again does not change its multiplier.
  _parallaxMovement.emplace(&layer, std::make_pair(Handle<Object>(&layer), speedMultiplier));
}

void VerticalDraggableCamera::OnLateUpdate() {
  const float dt = GetEngine().GetTime().deltaTime;
  // A resized window shows more or less height: the limits keep the view inside the world, and a view left past
  // them (a taller window at the top of the world) springs back rather than showing the sky beyond it.
  if (Camera* camera = GetCamera(); camera && camera->HalfHeight() * _zoomFactor != _distanceToCenter) {
    _distanceToCenter = camera->HalfHeight() * _zoomFactor;
    ComputeLimits();
    if (!_movingCamera && !_isAutoMoving && OutOfTheLimits()) AutoMove(GetObject().Position(), 0.2f);
  }
  if (_isAutoMoving) {
    // A finger still down must grab afresh afterwards, or the drag would resume from an outdated
    // point.
    _movingCamera = false;
    const double t = GetEngine().GetTime().time - _autoMoveTime;
    if (t > _autoMoveDuration) {
      Move(_autoMoveDestinyPosition.y - Y());
      _isMovingCamera = _isAutoMoving = false;
      // Raised after the flags are cleared, so a listener can start another automatic move without
      // having it cancelled.
      OnAutoMoveEnd.Raise();
    } else {
      const double start = _autoMoveStartingPosition.y;
      // The curve takes the change, not the end value: from 0 to 4 it gives 3 at half time.
      Move(static_cast<float>(EasingCurves::Evaluate(EasingCurves::Curve::QuadEaseOut, t, start,
                                                     _autoMoveDestinyPosition.y - start, _autoMoveDuration)) -
           Y());
    }
  } else if (!MovementLocked()) {
    auto* pointer = PointerInputController::Instance(GetEngine());
    glm::vec3 world;
    if (_enableDrag && pointer && pointer->IsPinching()) {
      _movingCamera = false;
    } else if (_enableDrag && pointer && pointer->Touched() && pointer->GetTouchWorldPosition(world)) {
      if (!_movingCamera) {
        if (!pointer->TouchedUp()) {
          _movingCamera = true;
          _move.Kill();  // the finger takes over
          // The first frame only records the grabbed point. Later frames leave it alone: grabbed
          // at 5 with the finger now at 4, the camera rises 1 and the finger is over 5 again.
          _lastTouchPosition = world.y;
        }
      } else if (pointer->TouchedUp()) {
        _speedSign = _speed < 0 ? -1.f : 1.f;
        if (std::abs(_speed) > _maxSpeed) _speed = _speedSign * _maxSpeed;
        if (_speed != 0) {
          Move(_speed * dt);
        } else if (OutOfTheLimits()) {
          // Without speed no glide follows to spring the camera back, so it starts here.
          AutoMove(GetObject().Position(), 0.02f);
        }
        _movingCamera = _isMovingCamera = false;
      } else {
        float delta = _lastTouchPosition - world.y;
        const float y = Y();
        // Resists only a pull further out; pulling back towards the range moves at full rate.
        if ((y > _maxSoftLimit && delta > 0) || (y <= _maxSoftLimit && delta < 0 && y < _minSoftLimit)) {
          const float damped = delta * _elasticity * _zoomFactor;
          // The grabbed point drifts so the finger stays on the world point it now shows.
          _lastTouchPosition += damped - delta;
          delta = damped;
        }
        _speed = delta / dt;
        Move(delta);
      }
    } else if (_speed != 0) {
      _speed -= _acceleration * _speedSign * dt;
      // Braking past zero flips the sign, which marks the stop: 0.5 less 10 * 0.1 gives -0.5.
      if ((_speed < 0 ? -1.f : 1.f) != _speedSign) {
        _speed = 0;
        if (OutOfTheMinLimit()) {
          AutoMove(_minSoftLimit);
        } else if (OutOfTheRightLimit()) {
          AutoMove(_maxSoftLimit);
        } else {
          _isMovingCamera = false;
        }
      } else {
        if (OutOfTheLimits()) _speed *= _elasticity / _zoomFactor;
        Move(_speed * dt);
      }
    }
  }
  // Lifted only after the movement step, so the lock has held for this update.
  if (_unlockMovementNextFrame) {
    _unlockMovementNextFrame = false;
    _movementLocked = false;
  }
  if (_accelerometerMultiplier != 0) {
    const float a =
        std::clamp(GetEngine().Service<Input>().Acceleration().x, -_accelerometerLimit, _accelerometerLimit);
    const float diff = a - _lastAccelerometerPosition;
    if (std::abs(diff) > _accelerometerThreshold) {
      // The baseline advances only when a shift is applied, so slow tilts add up: with a threshold
      // of 0.1, readings of 0.04, 0.08 and 0.12 shift once, by 0.12.
      _lastAccelerometerPosition = a;
      for (auto& [key, layer] : _parallaxMovement)
        if (auto* o = layer.first.Get())
          o->SetPosition(o->Position() + glm::vec3(diff * _accelerometerMultiplier * layer.second, 0, 0));
    }
  }
}

}  // namespace bw

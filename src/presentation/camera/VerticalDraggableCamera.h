// VerticalDraggableCamera: the world camera on the Y axis: follows the finger, resists past its soft limits,
// never passes its rigid ones, glides on after release and springs back; popups and drags lock it.
#pragma once
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/frameloop/UpdateManager.h"

namespace bw {

class Camera;
class ZoomCamera;

class VerticalDraggableCamera : public WorldBehaviour, public ILateUpdatable {
 public:
  void Describe(Fields& fields) override;
  std::string Name() const override;
  void OnLateUpdate() override;

  // Locked by anyone: its own flag or an open popup's hold.
  bool MovementLocked() const { return _movementLocked || !_popupHolds.empty(); }
  // Locking ends a running drag; a glide's speed is kept and resumes on unlock.
  void SetMovementLocked(bool locked);
  // A popup's lock, apart from the flag: released by its holder alone, so stacking popups (one opening while
  // another hides) can never leave the camera locked, and nobody else's lock is lifted with it.
  void AddPopupLock(const void* holder);
  void RemovePopupLock(const void* holder);
  void LockMovementThisFrame();

  bool EnableDrag() const { return _enableDrag; }
  void SetEnableDrag(bool enable);
  float MinPosition() const { return _minPosition; }
  void SetMinPosition(float position);
  float MaxPosition() const { return _maxPosition; }
  void SetMaxPosition(float position);
  bool IsMovingCamera() const { return _isMovingCamera; }
  bool IsAutoMoving() const { return _isAutoMoving; }
  bool Initialized() const { return _initialized; }
  Camera* GetCamera() const;
  float Speed() const { return _speed; }

  bool OutOfTheLimits() const { return OutOfTheMinLimit() || OutOfTheRightLimit(); }
  bool OutOfTheMinLimit() const;
  bool OutOfTheRightLimit() const;
  // How far a drag may pull past each soft limit, up to the rigid one.
  void SetSoftLimitLength(float length);
  void Move(float move);
  // A jump, kept inside the soft limits.
  void MoveTo(float positionY);
  void Translate(bool direction);
  void AutoMove(glm::vec3 position, float duration);
  void AutoMove(float yPosition);
  // An eased move; one asked for while a popup holds the camera (a tutorial turning to its board while the terms
  // are read) starts when the last popup lets go, so the player sees where it leads.
  void DoMoveTo(float positionY, float duration);
  bool MovePending() const { return _pendingMove.has_value(); }
  void AddToParallax(Object& layer, float speedMultiplier);
  // The zoom camera's factor (minimum size / current size).
  void SetZoomFactor(float factor);

  Event<> OnInitialize;
  Event<> OnAutoMoveEnd;
  Event<> OnCameraMove;

 protected:
  void Start() override;

 private:
  float Y() const;
  void ComputeLimits();

  float _cameraScreenMoveMargin = 0;
  float _cameraScreenSoftLimitLength = 0;
  float _minPosition = -5, _maxPosition = 5;
  float _maxSpeed = 15;
  float _translationSpeed = 10;
  float _acceleration = 10;
  float _elasticity = 0.3f;
  float _autoMoveDuration = 0.02f;
  bool _enableDrag = true;
  float _accelerometerMultiplier = 0, _accelerometerLimit = 0.3f, _accelerometerThreshold = 0.1f;

  mutable Handle<Camera> _camera;
  float _distanceToCenter = 0;
  float _minSoftLimit = 0, _maxSoftLimit = 0, _minRigidLimit = 0, _maxRigidLimit = 0;
  float _zoomFactor = 1;
  bool _movementLocked = false, _unlockMovementNextFrame = false, _initialized = false;
  std::set<const void*> _popupHolds;
  std::optional<std::pair<float, float>> _pendingMove;  // target and duration
  TweenHandle _move;
  float _lastTouchPosition = 0;
  bool _movingCamera = false;
  glm::vec3 _autoMoveStartingPosition{0}, _autoMoveDestinyPosition{0};
  double _autoMoveTime = 0;
  bool _isAutoMoving = false;
  float _speedSign = 1, _speed = 0;
  bool _isMovingCamera = false;
  float _lastAccelerometerPosition = 0;
  std::map<Object*, std::pair<Handle<Object>, float>> _parallaxMovement;
};

}  // namespace bw

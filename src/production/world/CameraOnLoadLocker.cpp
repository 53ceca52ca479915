// Locks at first activation, unlocks on the module list's load.
#include "production/world/CameraOnLoadLocker.h"

#include "framework/modules/ModulesManager.h"
#include "presentation/camera/VerticalDraggableCamera.h"

namespace bw {

// Holds the camera's movement lock from the first enable until the modules report that they have
// loaded. Later enables do nothing, so a camera already released is not locked again.
BW_COMPONENT(CameraOnLoadLocker, "CameraOnLoadLocker");

void CameraOnLoadLocker::Describe(Fields& f) {
  f.Required("_modulesManager", _modulesManager);
  f.Required("_verticalDraggableCamera", _verticalDraggableCamera);
}

void CameraOnLoadLocker::SetParts(ModulesManager* modules, VerticalDraggableCamera* camera) {
  _modulesManager.Set(modules);
  _verticalDraggableCamera.Set(camera);
}

void CameraOnLoadLocker::OnEnable() {
  if (_started) return;
  _started = true;
  // The lock comes before the callback is registered, so even a callback run at once leaves the
  // camera free.
  if (auto* camera = _verticalDraggableCamera.Get()) camera->SetMovementLocked(true);
  ModulesManager* modules = _modulesManager.Get();
  // Without a module list no callback would ever release the lock.
  if (!modules) return Unlock();
  _loaded = modules->WhenLoaded(*this, [this] { Unlock(); });
}

void CameraOnLoadLocker::Unlock() {
  if (auto* camera = _verticalDraggableCamera.Get()) camera->SetMovementLocked(false);
}

void CameraOnLoadLocker::OnDestroy() { _loaded.Remove(); }

}  // namespace bw

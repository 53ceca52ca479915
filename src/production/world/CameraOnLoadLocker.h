// Keeps the world camera still until the scene's modules are loaded, so a drag cannot scroll an empty world.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class ModulesManager;
class VerticalDraggableCamera;

class CameraOnLoadLocker : public Component {
 public:
  void Describe(Fields& f) override;
  void SetParts(ModulesManager* modules, VerticalDraggableCamera* camera);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Unlock();

  AssetRef<ModulesManager> _modulesManager;
  Ref<VerticalDraggableCamera> _verticalDraggableCamera;
  Subscription _loaded;
  bool _started = false;
};

}  // namespace bw

// Component state switches that the engine must hear about.
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

Engine& Component::GetEngine() const { return _object->GetEngine(); }
Scene& Component::GetScene() const { return _object->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Otherwise only the flag changes; _object is tested first because GetEngine dereferences it.
  if (!_object || !_object->_constructed || !_object->ActiveInHierarchy() || _destroyed) return;
  Engine& engine = GetEngine();
  if (enabled && !_enabledCalled) {
    if (!_awoken) {
      _awoken = true;
      engine.CallLifecycle(*this, &Component::Awake, "Awake");
    }
    _enabledCalled = true;
    // Registered before OnEnable, so a component that disables itself inside that callback is
    // already listed and the nested call takes it out again.
    engine.Register(*this);
    engine.CallLifecycle(*this, &Component::OnEnable, "OnEnable");
  } else if (!enabled && _enabledCalled) {
    _enabledCalled = false;
    engine.Unregister(*this);
    engine.CallLifecycle(*this, &Component::OnDisable, "OnDisable");
  }
  // Carries out destruction the callbacks asked for, unless a frame or an outer callback is
  // running. It may free this component, so touch no member afterwards.
  engine.FlushIfIdle();
}

}  // namespace bw

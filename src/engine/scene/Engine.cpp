// The engine's frame loop, scene management, destruction queue and life-cycle dispatch.
#include "engine/scene/Engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace bw {

void Engine::ThrowMissingService(const std::type_info& type) {
  throw std::logic_error(std::string("engine service missing: ") + type.name());
}

size_t Engine::NewSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Engine::Serve(size_t slot, EngineService* service) {
  if (slot >= _slots.size()) _slots.resize(slot + 1, nullptr);
  _slots[slot] = service;
}

Engine::Engine(Clock& clock) : _clock(&clock) {
  _startReal = _lastReal = clock.RealSeconds();
  auto persistent = std::make_unique<Scene>(*this, "Persistent");
  persistent->_persistent = true;
  persistent->_loaded = true;
  _persistent = persistent.get();
  _scenes.push_back(std::move(persistent));
}

Engine::~Engine() {
  // An object's end may complete what a service waits for (a pool cancelling its requests ends a scene load):
  // the services drop their work first, so nothing carries on into listeners that ask for what is going.
  _tearingDown = true;
  for (size_t i = _services.size(); i-- > 0;) {
    EngineService* service = _services[i].get();
    Guarded([&] { return std::string("teardown of ") + typeid(*service).name(); },
            [&] { service->OnEngineTeardown(); });
  }
  // Scenes go first so components can still reach the services while they are destroyed.
  for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) {
    auto& roots = (*it)->_roots;
    while (!roots.empty()) DestroyNow(*roots.back());
  }
  _scenes.clear();
  for (RunList& list : _lists) list = {};
  while (!_services.empty()) _services.pop_back();
}

std::string Engine::Origin(const Component& component) {
  const std::string type = component.TypeName().empty() ? "Component" : component.TypeName();
  return type + " on " + (component._object ? component._object->Path() : std::string("?"));
}

void Engine::CallLifecycle(Component& c, void (Component::*fn)(), const char* what) {
  // Destruction asked for inside a callback waits until the callback and its callers are done with the object.
  ++_deferDepth;
  Guarded([&] { return Origin(c) + " " + what; }, [&] { (c.*fn)(); });
  --_deferDepth;
}

bool Engine::DestroysAtOnce() const { return !_inFrame && _deferDepth == 0; }

void Engine::FlushIfIdle() {
  if (DestroysAtOnce()) FlushDestroyed();
}

void Engine::Register(Component& component) {
  List(kAllEnabled, component);
  // A phase whose empty default the component has already met is one it will never run.
  if (!(component._skips & Component::kSkipsUpdate)) List(kUpdating, component);
  if (!(component._skips & Component::kSkipsLateUpdate)) List(kLateUpdating, component);
  if (!component._started) _toStart.emplace_back(&component);
}

void Engine::Unregister(Component& component) {
  for (RunListKind kind : {kAllEnabled, kUpdating, kLateUpdating}) Unlist(kind, component);
}

void Engine::List(RunListKind kind, Component& component) {
  uint32_t& place = component._listed[kind];
  if (place != Component::kUnlisted) return;
  RunList& list = _lists[kind];
  place = static_cast<uint32_t>(list.items.size());
  list.items.push_back(&component);
  // The list of all is walked only at a pause or the quit, so it closes up once it is half empty.
  if (kind == kAllEnabled && list.holes > list.items.size() / 2) CloseUp(kind);
}

void Engine::Unlist(RunListKind kind, Component& component) {
  uint32_t& place = component._listed[kind];
  if (place == Component::kUnlisted) return;
  RunList& list = _lists[kind];
  list.items[place] = nullptr;
  ++list.holes;
  place = Component::kUnlisted;
}

void Engine::CloseUp(RunListKind kind) {
  RunList& list = _lists[kind];
  if (list.holes == 0) return;
  size_t kept = 0;
  for (Component* c : list.items)
    if (c) {
      c->_listed[kind] = static_cast<uint32_t>(kept);
      list.items[kept++] = c;
    }
  list.items.resize(kept);
  list.holes = 0;
}

void Engine::RunComponents(FramePhase phase) {
  if (phase == FramePhase::Update) {
    // Start runs once, before a component's first Update; components enabled during Start wait a frame.
    // Swapped with a kept list rather than moved out, so a frame that starts components keeps both capacities.
    _starting.swap(_toStart);
    for (auto& h : _starting) {
      Component* c = h.Get();
      if (!c || c->_started || c->_destroyed) continue;
      if (!c->IsActiveAndEnabled()) {
        continue;  // started when it is enabled again
      }
      c->_started = true;
      CallLifecycle(*c, &Component::Start, "Start");
    }
    _starting.clear();
  }
  const bool update = phase == FramePhase::Update;
  const RunListKind kind = update ? kUpdating : kLateUpdating;
  const uint8_t skip = update ? Component::kSkipsUpdate : Component::kSkipsLateUpdate;
  void (Component::*const call)() = update ? &Component::Update : &Component::LateUpdate;
  CloseUp(kind);
  // Components enabled during the phase are added behind this count and wait for the next frame; those disabled
  // during it leave an empty place, and destruction waits for the frame's end, so a listed pointer is live.
  std::vector<Component*>& items = _lists[kind].items;
  const size_t count = items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    if (!c || !c->_started || !c->IsActiveAndEnabled()) continue;
    CallLifecycle(*c, call, update ? "Update" : "LateUpdate");
    if (items[i] == c && (c->_skips & skip)) Unlist(kind, *c);
  }
}

void Engine::RunServices(FramePhase phase) {
  for (size_t i = 0; i < _services.size(); ++i) {
    EngineService* service = _services[i].get();
    Guarded([&] { return std::string("service ") + typeid(*service).name(); }, [&] { service->Frame(phase); });
  }
}

void Engine::Tick(bool render) {
  _inFrame = true;
  const double now = _clock->RealSeconds();
  const double realDelta = std::max(0.0, now - _lastReal);
  _lastReal = now;
  _time.unscaledDeltaTime = static_cast<float>(realDelta);
  // Game time never stands still and never leaps: a long stall counts as a third of a second.
  _time.deltaTime = static_cast<float>(std::clamp(realDelta, 1e-4, 1.0 / 3));
  _time.time += _time.deltaTime;
  _time.realtimeSinceStartup = now - _startReal;
  ++_time.frameCount;

  {
    std::lock_guard lock(_postMutex);
    _runningPosted.swap(_posted);
  }
  for (auto& fn : _runningPosted) Guarded("Engine.Post", fn);
  _runningPosted.clear();

  RunServices(FramePhase::Begin);
  RunServices(FramePhase::Input);
  RunComponents(FramePhase::Update);
  RunServices(FramePhase::Update);
  RunServices(FramePhase::Routines);
  RunComponents(FramePhase::LateUpdate);
  RunServices(FramePhase::LateUpdate);
  RunServices(FramePhase::Layout);
  FlushDestroyed();
  RunServices(FramePhase::End);
  _runningEndOfFrame.swap(_endOfFrame);
  for (auto& fn : _runningEndOfFrame) Guarded("Engine.AtEndOfFrame", fn);
  _runningEndOfFrame.clear();
  if (render) {
    // Drawing is still inside the frame: a graphic destroyed while it draws goes at the end, not under the renderer.
    RunServices(FramePhase::Render);
    FlushDestroyed();
  }
  _inFrame = false;
}

void Engine::AtEndOfFrame(std::function<void()> fn) {
  if (_inFrame) {
    _endOfFrame.push_back(std::move(fn));
  } else {
    Guarded("Engine.AtEndOfFrame", fn);
  }
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(_postMutex);
  _posted.push_back(std::move(fn));
}

Scene& Engine::ActiveScene() const { return _active ? *_active : *_persistent; }

void Engine::SetActiveScene(Scene& scene) {
  if (_active == &scene) return;
  _active = &scene;
  OnActiveSceneChanged.Raise(scene);
}

Scene* Engine::FindScene(std::string_view name) const {
  for (auto& s : _scenes)
    if (s->Name() == name && !s->IsPersistent()) return s.get();
  return nullptr;
}

Scene& Engine::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(*this, std::move(name));
  scene->_loaded = true;
  Scene& ref = *scene;
  _scenes.push_back(std::move(scene));
  if (!_active) _active = &ref;
  return ref;
}

void Engine::LoadScene(const std::string& name, SceneLoadMode mode, std::function<void(Scene*)> done) {
  if (_tearingDown) return;
  if (!_sceneSource || !_sceneSource->Exists(name)) {
    Log::Error("Engine", "no scene named " + name);
    Post([done] {
      if (done) done(nullptr);
    });
    return;
  }
  auto scene = std::make_unique<Scene>(*this, name);
  Scene* raw = scene.get();
  _scenes.push_back(std::move(scene));
  const LifeWatch watch = raw->Watch();
  _sceneSource->Build(*raw, [this, raw, watch, mode, done](bool ok) {
    if (!watch.Alive()) return;
    if (!ok) {
      Log::Error("Engine", "scene failed to load: " + raw->Name());
      UnloadScene(*raw);
      if (done) done(nullptr);
      return;
    }
    if (mode == SceneLoadMode::Single) {
      std::vector<Scene*> others;
      for (auto& s : _scenes)
        if (s.get() != raw && !s->IsPersistent()) others.push_back(s.get());
      for (Scene* other : others) UnloadScene(*other);
      SetActiveScene(*raw);
    }
    raw->_loaded = true;
    for (size_t i = 0; i < raw->_roots.size(); ++i) raw->_roots[i]->Construct();
    OnSceneLoaded.Raise(*raw);
    if (done) done(raw);
  });
}

void Engine::UnloadScene(Scene& scene, std::function<void()> done) {
  // The destructor walks the scenes itself: one removed under it would be skipped or freed twice.
  if (scene.IsPersistent() || _tearingDown) return;
  // Destroying may remove roots at once (outside a frame): walk handles, not the list itself.
  std::vector<Handle<Object>> roots;
  for (auto& root : scene._roots) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (Object* o = root.Get()) Destroy(*o);
  Scene* raw = &scene;
  const LifeWatch watch = scene.Watch();
  AtEndOfFrame([this, raw, watch, done] {
    if (!watch.Alive()) return;
    while (!raw->_roots.empty()) DestroyNow(*raw->_roots.back());
    raw->_loaded = false;
    OnSceneUnloaded.Raise(*raw);
    if (_active == raw) {
      _active = nullptr;
      for (auto& s : _scenes)
        if (s.get() != raw && !s->IsPersistent()) _active = s.get();
      if (_active) OnActiveSceneChanged.Raise(*_active);
    }
    std::erase_if(_scenes, [raw](auto& s) { return s.get() == raw; });
    if (done) done();
  });
}

void Engine::KeepAcrossScenes(Object& root) {
  if (root.Parent()) {
    Log::Warn("Engine", "only root objects can be kept across scenes: " + root.Path());
    return;
  }
  if (root._scene == _persistent) return;
  auto owned = root._scene->Detach(root);
  _persistent->Adopt(std::move(owned), _persistent->_roots.size());
  std::function<void(Object&)> rescene = [&](Object& o) {
    o._scene = _persistent;
    for (auto& c : o._children) rescene(*c);
  };
  rescene(root);
}

void Engine::Destroy(Object& object) {
  if (object._destroying) return;
  _destroyObjects.emplace_back(&object);
  FlushIfIdle();
}

void Engine::Destroy(Component& component) {
  if (component._destroyed) return;
  _destroyComponents.emplace_back(&component);
  FlushIfIdle();
}

void Engine::DestroyNow(Object& object) {
  if (!object.Alive()) return;
  object._destroying = true;
  // Disable and destroy depth first: children end before their parent.
  if (object._constructed && object._activeInHierarchy) object.UpdateActivity(false);
  while (!object._children.empty()) DestroyNow(*object._children.back());
  for (auto& c : object._components) {
    if (c->_destroyed) continue;
    c->_destroyed = true;
    if (c->_awoken) CallLifecycle(*c, &Component::OnDestroy, "OnDestroy");
    c->EndLife();
  }
  object.EndLife();
  if (object._parent) {
    object.LeaveParentBounds();
    auto& siblings = object._parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
      auto owned = std::move(*it);
      siblings.erase(it);
    }
  } else {
    auto& roots = object._scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it != roots.end()) {
      auto owned = std::move(*it);
      roots.erase(it);
    }
  }
}

void Engine::FlushDestroyed() {
  // Destruction callbacks may ask for more destruction: loop until the queues stay empty.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      if (!c || c->_destroyed) continue;
      if (c->_enabledCalled) {
        c->_enabledCalled = false;
        Unregister(*c);
        CallLifecycle(*c, &Component::OnDisable, "OnDisable");
      }
      c->_destroyed = true;
      if (c->_awoken) CallLifecycle(*c, &Component::OnDestroy, "OnDestroy");
      c->EndLife();
      auto& list = c->_object->_components;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
        c->_object->CountKinds();
      }
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& h : objects)
      if (Object* o = h.Get()) DestroyNow(*o);
  }
}

std::vector<Object*> Engine::FindAll(std::string_view pathSuffix, bool includeInactive) const {
  std::vector<Object*> found;
  for (auto& scene : _scenes)
    scene->Visit(
        [&](Object& o) {
          if (PathEndsWith(o, pathSuffix)) found.push_back(&o);
        },
        includeInactive);
  return found;
}

Object* Engine::Find(std::string_view pathSuffix, bool includeInactive) const {
  for (auto& scene : _scenes)
    if (Object* o = scene->Find(pathSuffix, includeInactive)) return o;
  return nullptr;
}

std::vector<Handle<Component>> Engine::EnabledSnapshot() const {
  std::vector<Handle<Component>> snapshot;
  snapshot.reserve(_lists[kAllEnabled].items.size());
  for (Component* c : _lists[kAllEnabled].items)
    if (c) snapshot.emplace_back(c);
  return snapshot;
}

void Engine::Pause(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  OnApplicationPause.Raise(paused);
  for (auto& h : EnabledSnapshot())
    if (Component* c = h.Get()) Guarded(Origin(*c) + " OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
  OnApplicationQuit.Raise();
  for (auto& h : EnabledSnapshot())
    if (Component* c = h.Get()) Guarded(Origin(*c) + " OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

}  // namespace bw

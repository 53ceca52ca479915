// Singleton and GlobalSingleton: one scene component of a type, found or created on first access; the global
// one survives scene changes. Instances are kept per engine, so a new engine starts without any.
#pragma once
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

class SingletonRegistry : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  Component* Get(std::type_index type) const {
    auto it = _instances.find(type);
    return it == _instances.end() ? nullptr : it->second.Get();
  }
  void Set(std::type_index type, Component* instance) { _instances[type].Reset(instance); }
  bool Destroyed(std::type_index type) const { return _destroyed.count(type) > 0; }
  void MarkDestroyed(std::type_index type) {
    _destroyed.insert(type);
    _instances.erase(type);
  }

 private:
  // Hashed: an ordered set of `type_index` can take two types for one on 32-bit ARM.
  std::unordered_map<std::type_index, Handle<Component>> _instances;
  std::unordered_set<std::type_index> _destroyed;
};

namespace singleton_detail {
template <class T>
T* FindOrCreate(Engine& engine) {
  auto& registry = engine.Service<SingletonRegistry>();
  const std::type_index type(typeid(T));
  if (registry.Destroyed(type)) return nullptr;
  if (auto* live = registry.Get(type)) return static_cast<T*>(live);
  for (auto& scene : engine.Scenes()) {
    T* found = nullptr;
    scene->Visit([&](Object& o) {
      if (!found)
        if (auto* t = o.GetComponent<T>(); t && t->Enabled()) found = t;
    });
    if (found) {
      registry.Set(type, found);
      return found;
    }
  }
  std::string name = typeid(T).name();
  if constexpr (requires { T::kTypeName; }) name = T::kTypeName;
  Object* object = engine.ActiveScene().CreateObject(name);
  T& created = object->AddComponent<T>();
  if (!registry.Get(type)) registry.Set(type, &created);
  return static_cast<T*>(registry.Get(type));
}
}  // namespace singleton_detail

template <class T>
class Singleton : public Component {
 public:
  static T* Instance(Engine& engine) { return singleton_detail::FindOrCreate<T>(engine); }
  static bool HasInstance(Engine& engine) { return engine.Service<SingletonRegistry>().Get(typeid(T)) != nullptr; }
  void Describe(Fields& fields) override { fields("_dontDestroyOnLoad", _dontDestroyOnLoad); }
  void SetDontDestroyOnLoad(bool keep) { _dontDestroyOnLoad = keep; }

 protected:
  void Awake() override {
    auto& registry = GetEngine().Service<SingletonRegistry>();
    Component* stored = registry.Get(typeid(T));
    if (stored && stored != this) {
      // Gone before its first frame; destroying it now would pull it from under the call that is adding it.
      GetEngine().Post([this, watch = Watch()] {
        if (watch.Alive()) GetEngine().Destroy(*this);
      });
      return;
    }
    registry.Set(typeid(T), this);
    if (_dontDestroyOnLoad && !GetObject().Parent()) GetEngine().KeepAcrossScenes(GetObject());
  }
  void OnApplicationQuit() override { GetEngine().Service<SingletonRegistry>().MarkDestroyed(typeid(T)); }

 private:
  bool _dontDestroyOnLoad = false;
};

template <class T>
class GlobalSingleton : public Component {
 public:
  static T* Instance(Engine& engine) { return singleton_detail::FindOrCreate<T>(engine); }
  static bool HasInstance(Engine& engine) { return engine.Service<SingletonRegistry>().Get(typeid(T)) != nullptr; }

 protected:
  void Awake() override {
    auto& registry = GetEngine().Service<SingletonRegistry>();
    Component* stored = registry.Get(typeid(T));
    if (stored && stored != this) return;
    registry.Set(typeid(T), this);
    if (!GetObject().Parent()) GetEngine().KeepAcrossScenes(GetObject());
  }
  void OnApplicationQuit() override { GetEngine().Service<SingletonRegistry>().MarkDestroyed(typeid(T)); }
};

}  // namespace bw

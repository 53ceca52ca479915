// DataAssetPool: the synchronous pool kept in a data asset; instances of its template are made at once.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

template <class T>
class DataAssetPool : public Asset {
  static_assert(std::is_base_of_v<WorldBehaviour, T>);

 public:
  void Describe(Fields& fields) override {
    fields("_objectTemplate", _objectTemplate);
    fields("_objectPoolSize", _objectPoolSize);
    fields("_resizeObjectPoolOnDemand", _resizeObjectPoolOnDemand);
  }
  void Configure(std::string templateAddress, int size, int growth) {
    _objectTemplate = std::move(templateAddress);
    _objectPoolSize = size;
    _resizeObjectPoolOnDemand = growth;
  }

  void Initialize(Engine& engine) {
    _pool.clear();
    for (int i = 0; i < _objectPoolSize; ++i) _pool.push_back(Make(engine));
    _initialized = true;
  }
  void Initialize(Engine& engine, int size) {
    _objectPoolSize = size;
    Initialize(engine);
  }
  // The first free instance at or after startIndex, growing by the step when none is; null when it cannot.
  T* PickFromPool(Engine& engine, size_t startIndex = 0) {
    if (!_initialized) Initialize(engine);
    size_t i = startIndex;
    for (;;) {
      for (; i < _pool.size(); ++i) {
        if (T* free = _pool[i].Get()) {
          _pool[i].Reset();
          return free;
        }
      }
      if (_resizeObjectPoolOnDemand <= 0) return nullptr;
      const size_t from = _pool.size();
      bool made = false;
      for (int n = 0; n < _resizeObjectPoolOnDemand; ++n) {
        _pool.push_back(Make(engine));
        made |= static_cast<bool>(_pool.back());
      }
      // A template that makes nothing must not grow the pool for ever.
      if (!made) return nullptr;
      i = from;
    }
  }
  T* PickFromPoolAndSetInWorld(Engine& engine, Object* parent) {
    T* obj = PickFromPool(engine);
    if (!obj) return nullptr;
    obj->GetObject().SetParent(parent, false);
    obj->GetObject().SetActive(true);
    return obj;
  }
  T* PickFromPoolAndSetInWorld(Engine& engine, Object* parent, glm::vec3 position, bool worldPosition) {
    T* obj = PickFromPoolAndSetInWorld(engine, parent);
    if (obj) worldPosition ? obj->GetObject().SetPosition(position) : obj->GetObject().SetLocalPosition(position);
    return obj;
  }
  void ReturnToPool(T* obj) {
    if (!obj) return;
    obj->GetObject().SetParent(nullptr, false);
    obj->GetObject().SetActive(false);
    for (auto& slot : _pool)
      if (!slot) {
        slot.Reset(obj);
        return;
      }
    _pool.emplace_back(obj);
  }
  // Releases the instances still in the pool; taken ones stay with their users.
  void Clear(Engine& engine) {
    for (auto& slot : _pool)
      if (T* obj = slot.Get()) engine.Service<AssetsHelper>().ReleaseInstance(&obj->GetObject());
    _pool.clear();
    _initialized = false;
  }
  size_t Size() const { return _pool.size(); }

 private:
  Handle<T> Make(Engine& engine) {
    Object* made = engine.Service<Assets>().InstantiateNow(_objectTemplate, nullptr);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (made && !component) engine.Destroy(*made);
    if (component) made->SetActive(false);
    return Handle<T>(component);
  }

  std::string _objectTemplate;
  int32_t _objectPoolSize = 0;
  int32_t _resizeObjectPoolOnDemand = 0;
  bool _initialized = false;
  std::vector<Handle<T>> _pool;
};

}  // namespace bw

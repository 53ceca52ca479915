// ObjectPool: instances of one template address, created ahead through the asset loader, handed out inactive
// and taken back; it grows by a fixed step on demand. Clearing cancels what is still on its way.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/assets/AssetsHelper.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/scenes/ScenesManager.h"

namespace bw {

template <class T>
class ObjectPool : public Component {
 public:
  using PickCallback = std::function<void(T*)>;

  void Describe(Fields& fields) override {
    fields("_objectKey", _objectKey);
    fields("_objectPoolSize", _objectPoolSize);
    fields("_resizeObjectPoolOnDemand", _resizeObjectPoolOnDemand);
    fields("_initializeOnAwake", _initializeOnAwake);
  }
  void Configure(std::string key, int size, int growth, bool initializeOnAwake = true) {
    _objectKey = std::move(key);
    _objectPoolSize = size;
    _resizeObjectPoolOnDemand = growth;
    _initializeOnAwake = initializeOnAwake;
  }

  void Initialize() {
    Clear();
    _initialized = true;
    _pool.assign(static_cast<size_t>(std::max(0, _objectPoolSize)), {});
    _allObjects = _pool;
    for (size_t i = 0; i < _pool.size(); ++i) Request(i);
  }
  const std::string& ObjectKey() const { return _objectKey; }
  void SetObjectKey(std::string key) { _objectKey = std::move(key); }
  void Initialize(int objectPoolSize) {
    _objectPoolSize = objectPoolSize;
    Initialize();
  }

  // A free object goes to the callback at once, the callable called as it is, so that a pick from a pool with
  // room allocates nothing; an empty pool grows and calls back when the growth lands (with null when it cannot).
  template <class F>
  void PickFromPool(F&& callback) {
    Pick(nullptr, std::nullopt, std::forward<F>(callback));
  }
  // The same pick, the object made active under the parent (and placed there) before the callback gets it.
  template <class F>
  void PickFromPoolAndSetInWorld(Object* parent, F&& callback) {
    Pick(parent, Placing{}, std::forward<F>(callback));
  }
  template <class F>
  void PickFromPoolAndSetInWorld(Object* parent, glm::vec3 position, bool worldPosition, F&& callback) {
    Pick(parent, Placing{true, worldPosition, false, position, 0}, std::forward<F>(callback));
  }
  template <class F>
  void PickFromPoolAndSetInWorld(Object* parent, glm::vec3 position, float rotation, bool worldPosition, F&& callback) {
    Pick(parent, Placing{true, worldPosition, true, position, rotation}, std::forward<F>(callback));
  }

  void ReturnToPool(T* obj) {
    if (!obj) return;
    SetParent(*obj, nullptr);
    obj->GetObject().SetActive(false);
    for (auto& slot : _pool) {
      if (!slot) {
        slot.Reset(obj);
        return;
      }
    }
  }

  // Releases every instance made, and cancels the requests and queued picks still on their way.
  void Clear() {
    ++_generation;
    auto requests = std::move(_requests);
    _requests.clear();
    auto& helper = GetEngine().Service<AssetsHelper>();
    for (auto& op : requests) helper.ReleaseInstanceFromOperation(op);
    _cachedActionsOnResize.clear();
    _currentResizes = 0;
    for (auto& made : _allObjects)
      if (T* obj = made.Get()) helper.ReleaseInstance(&obj->GetObject());
    _pool.clear();
    _allObjects.clear();
    _initialized = false;
  }

  size_t Capacity() const { return _allObjects.size(); }
  size_t FreeCount() const {
    size_t n = 0;
    for (auto& slot : _pool) n += slot ? 1 : 0;
    return n;
  }

 protected:
  virtual void SetPosition(T& obj, glm::vec3 position) { obj.GetObject().SetPosition(position); }
  virtual void SetLocalPosition(T& obj, glm::vec3 position) { obj.GetObject().SetLocalPosition(position); }
  virtual void SetRotation(T& obj, float rotation) {
    Object& o = obj.GetObject();
    o.SetLocalRotation(rotation - (o.Parent() ? o.Parent()->Rotation() : 0.f));
  }
  virtual void SetLocalRotation(T& obj, float rotation) { obj.GetObject().SetLocalRotation(rotation); }
  virtual void SetParent(T& obj, Object* parent) { obj.GetObject().SetParent(parent, false); }

  void Awake() override {
    if (!_initializeOnAwake) return;
    _sceneChange = GetEngine().Service<ScenesManager>().OnSceneChange().Subscribe(*this, [this] {
      _sceneChange.Remove();
      // An early pick already initialised the pool: a second set of instances would be orphaned.
      if (!_initialized) Initialize();
    });
  }
  void OnDestroy() override {
    _sceneChange.Remove();
    Clear();
  }

 private:
  struct Placing {
    bool moves = false, world = false, turns = false;
    glm::vec3 position{0};
    float rotation = 0;
  };
  T* TakeFree() {
    for (auto& slot : _pool) {
      if (T* free = slot.Get()) {
        slot.Reset();
        return free;
      }
    }
    return nullptr;
  }
  void SetInWorld(T& obj, Object* parent, const Placing& at) {
    SetParent(obj, parent);
    obj.GetObject().SetActive(true);
    if (!at.moves) return;
    if (at.world) {
      SetPosition(obj, at.position);
      if (at.turns) SetRotation(obj, at.rotation);
    } else {
      SetLocalPosition(obj, at.position);
      if (at.turns) SetLocalRotation(obj, at.rotation);
    }
  }
  // Every pick: placed in the world where `at` is given.
  template <class F>
  void Pick(Object* parent, const std::optional<Placing>& at, F&& callback) {
    if (!_initialized) Initialize();
    if (T* free = TakeFree()) {
      if (at) SetInWorld(*free, parent, *at);
      callback(free);
      return;
    }
    // Only a pick that waits for a growth keeps its callback, and the parent as a handle, which may be gone by then.
    Grow([this, parent = Handle<Object>(parent), at,
          callback = std::decay_t<F>(std::forward<F>(callback))](T* obj) mutable {
      if (obj && at) SetInWorld(*obj, parent.Get(), *at);
      callback(obj);
    });
  }
  void Grow(PickCallback callback) {
    if (_resizeObjectPoolOnDemand <= 0) {
      callback(nullptr);
      return;
    }
    if (_currentResizes > 0) {
      _cachedActionsOnResize.push_back(std::move(callback));
      return;
    }
    ResizePool(std::move(callback));
  }
  OperationPtr Request(size_t slot) {
    const uint64_t generation = _generation;
    auto op = GetEngine().Service<AssetsHelper>().template Instantiate<T>(*this, _objectKey, nullptr,
                                                                          [this, slot, generation](T* made) {
                                                                            if (!made || generation != _generation)
                                                                              return;
                                                                            made->GetObject().SetActive(false);
                                                                            _pool.at(slot).Reset(made);
                                                                            _allObjects.at(slot).Reset(made);
                                                                          });
    if (!op->Completed()) _requests.push_back(op);
    std::erase_if(_requests, [](const OperationPtr& o) { return o->Completed(); });
    return op;
  }

  void ResizePool(PickCallback onComplete) {
    const size_t from = _pool.size();
    const size_t step = static_cast<size_t>(_resizeObjectPoolOnDemand);
    _pool.resize(from + step);
    _allObjects.resize(from + step);
    ++_currentResizes;
    std::vector<OperationPtr> operations;
    for (size_t i = from; i < from + step; ++i) operations.push_back(Request(i));
    const uint64_t generation = _generation;
    AssetsHelper::WaitForOperations(
        [this, from, step, generation, onComplete, watch = Watch()] {
          if (!watch.Alive() || generation != _generation) return;
          bool grew = false;
          for (size_t i = from; i < from + step; ++i) grew |= static_cast<bool>(_allObjects.at(i));
          --_currentResizes;
          auto queued = std::move(_cachedActionsOnResize);
          _cachedActionsOnResize.clear();
          if (!grew) {
            // A template that cannot load must not grow the pool for ever: these picks get nothing.
            onComplete(nullptr);
            for (auto& pick : queued) pick(nullptr);
            return;
          }
          PickFromPool(onComplete);
          for (auto& pick : queued) PickFromPool(pick);
        },
        operations);
  }

  std::string _objectKey;
  int32_t _objectPoolSize = 0;
  int32_t _resizeObjectPoolOnDemand = 0;
  bool _initializeOnAwake = true;
  bool _initialized = false;
  int _currentResizes = 0;
  uint64_t _generation = 0;
  std::vector<PickCallback> _cachedActionsOnResize;  // picks that arrived while a growth was on its way
  std::vector<Handle<T>> _pool;
  std::vector<Handle<T>> _allObjects;
  std::vector<OperationPtr> _requests;
  Subscription _sceneChange;
};

template <class T>
class UiObjectPool : public ObjectPool<T> {
  static_assert(std::is_base_of_v<UiBehaviour, T>);
};
template <class T>
class WorldObjectPool : public ObjectPool<T> {
  static_assert(std::is_base_of_v<WorldBehaviour, T>);
};
template <class T>
class SerializedWorldObjectPool : public ObjectPool<T> {
  static_assert(std::is_base_of_v<SerializedWorldBehaviour, T>);
};

}  // namespace bw

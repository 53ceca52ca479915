// Handle<T>: a reference to an object or component that reads as empty once its target is destroyed.
#pragma once
#include <type_traits>

#include "engine/core/Owner.h"

namespace bw {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}             // NOLINT(google-explicit-constructor)
  Handle(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT(google-explicit-constructor)

  void Reset(T* target = nullptr) {
    _target = target;
    _watch = target ? static_cast<const Owner*>(target)->Watch() : LifeWatch();
  }
  T* Get() const { return _target && _watch.Alive() ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* _target = nullptr;
  LifeWatch _watch;
};

}  // namespace bw

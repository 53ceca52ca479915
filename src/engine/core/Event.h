// Event<Args...>: a multicast callback list that is safe to change, or destroy, while it is being raised.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Owner.h"

namespace bw {

// Identifies one subscription so it can be removed later; removing twice or after the event is gone is harmless.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> list, std::shared_ptr<bool> removed)
      : _list(std::move(list)), _removed(std::move(removed)) {}
  void Remove() {
    if (_removed) *_removed = true;
  }
  bool Active() const { return _removed && !*_removed && !_list.expired(); }

 private:
  std::weak_ptr<void> _list;
  std::shared_ptr<bool> _removed;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // The handler runs until its owner dies or it is removed.
  Subscription Subscribe(const Owner& owner, Handler handler) {
    return Add(owner.Watch(), &owner, {}, std::move(handler));
  }
  template <class C, class... P>
  Subscription Subscribe(C& owner, void (C::*method)(P...)) {
    return Add(static_cast<const Owner&>(owner).Watch(), &owner, KeyOf(method),
               [&owner, method](Args... args) { (owner.*method)(args...); });
  }
  // A handler without an owner lives until removed or until the event is destroyed.
  Subscription Subscribe(Handler handler) { return Add(LifeWatch::Forever(), nullptr, {}, std::move(handler)); }

  // Removes the most recent subscription of this owner's method; returns whether one was removed.
  template <class C, class... P>
  bool Unsubscribe(C& owner, void (C::*method)(P...)) {
    const auto key = KeyOf(method);
    auto& list = List();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (!*(*it)->removed && (*it)->owner == &owner && (*it)->key == key) {
        *(*it)->removed = true;
        Compact();
        return true;
      }
    }
    return false;
  }
  // Removes every handler of this owner; returns how many were removed.
  int UnsubscribeAll(const void* owner) {
    int count = 0;
    for (auto& entry : List()) {
      if (!*entry->removed && entry->owner == owner) {
        *entry->removed = true;
        ++count;
      }
    }
    Compact();
    return count;
  }
  void Clear() {
    for (auto& entry : List()) *entry->removed = true;
    Compact();
  }
  // Live handlers: not removed and with a living owner.
  int Count() const {
    if (!_list) return 0;
    int count = 0;
    for (auto& entry : *_list)
      if (!*entry->removed && WatchAlive(entry->watch)) ++count;
    return count;
  }
  bool Empty() const { return Count() == 0; }

  // Calls a snapshot of the handlers in subscription order; a throwing handler is logged and the rest still run.
  void Raise(Args... args) const {
    if (!_list || _list->empty()) return;
    auto keep = _list;  // the event may be destroyed by a handler
    // A few handlers are the rule: their snapshot stays on the stack, so raising allocates nothing.
    constexpr size_t kInline = 8;
    if (keep->size() <= kInline) {
      std::array<std::shared_ptr<Entry>, kInline> snapshot;
      const size_t count = keep->size();
      std::copy(keep->begin(), keep->end(), snapshot.begin());
      for (size_t i = 0; i < count; ++i) Call(*snapshot[i], args...);
      return;
    }
    auto snapshot = *keep;
    for (auto& entry : snapshot) Call(*entry, args...);
  }
  void operator()(Args... args) const { Raise(args...); }
  // Raises on behalf of its raiser. False when a handler ended the raiser: it returns at once and touches nothing
  // of its own.
  [[nodiscard]] bool RaiseFrom(const Owner& raiser, Args... args) const {
    return raiser.Survives([&] { Raise(args...); });
  }

 private:
  using Key = std::vector<unsigned char>;
  struct Entry {
    LifeWatch watch;
    const void* owner;
    Key key;
    Handler handler;
    std::shared_ptr<bool> removed;
  };
  using ListType = std::vector<std::shared_ptr<Entry>>;

  static void Call(const Entry& entry, Args&... args) {
    if (*entry.removed || !WatchAlive(entry.watch)) return;
    Guarded("Event", [&] { entry.handler(args...); });
  }

  template <class M>
  static Key KeyOf(M method) {
    Key key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  ListType& List() {
    if (!_list) _list = std::make_shared<ListType>();
    return *_list;
  }
  Subscription Add(LifeWatch watch, const void* owner, Key key, Handler handler) {
    Compact();
    auto removed = std::make_shared<bool>(false);
    List().push_back(
        std::make_shared<Entry>(Entry{std::move(watch), owner, std::move(key), std::move(handler), removed}));
    return Subscription(std::weak_ptr<void>(_list), removed);
  }
  // Drops dead entries; a raise in progress keeps its own snapshot, so this never disturbs it.
  void Compact() {
    if (!_list) return;
    std::erase_if(*_list, [](const auto& e) { return *e->removed || !WatchAlive(e->watch); });
  }

  std::shared_ptr<ListType> _list;
};

}  // namespace bw

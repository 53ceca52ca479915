// Lifetime tokens: anything that owns callbacks derives from Owner, and its callbacks end when it dies.
#pragma once
#include <memory>
#include <utility>

namespace bw {

// A weak view of an owner's life, cheap to copy into callbacks.
class LifeWatch {
 public:
  LifeWatch() = default;
  explicit LifeWatch(std::weak_ptr<const char> token) : _token(std::move(token)) {}
  bool Alive() const { return !_token.expired(); }
  // A watch made without an owner never reads as dead; it lives until explicitly removed.
  static LifeWatch Forever();
  bool IsForever() const { return _forever; }

 private:
  std::weak_ptr<const char> _token;
  bool _forever = false;
  friend bool WatchAlive(const LifeWatch&);
};

inline bool WatchAlive(const LifeWatch& watch) { return watch._forever || !watch._token.expired(); }

inline LifeWatch LifeWatch::Forever() {
  LifeWatch w;
  w._forever = true;
  return w;
}

class Owner {
 public:
  Owner() : _token(std::make_shared<const char>('\0')) {}
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  virtual ~Owner() = default;

  LifeWatch Watch() const { return LifeWatch(_token); }
  bool Alive() const { return _token != nullptr; }

  // Runs a call that may end this owner (a handler of its own event, a call into what owns it). False when it
  // did: the caller returns at once and touches nothing of its own.
  template <class F>
  [[nodiscard]] bool Survives(F&& call) const {
    const LifeWatch alive = Watch();
    std::forward<F>(call)();
    return WatchAlive(alive);
  }

 protected:
  // Ends every callback owned by this object now, before its memory goes.
  void EndLife() { _token.reset(); }

 private:
  std::shared_ptr<const char> _token;
};

}  // namespace bw

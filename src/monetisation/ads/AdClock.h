// AdClock: delayed calls on real time for the ad providers. The request flow pauses every routine while it waits
// for an ad; a provider's own load or close delay must run through that pause, or the request can only time out.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/scene/Engine.h"

namespace bw {

class AdClock : public EngineService, public Owner {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  explicit AdClock(Engine& engine) : _engine(engine) {}
  // Calls fn after seconds of real time unless owner died first.
  void Delay(const Owner& owner, double seconds, std::function<void()> fn) {
    _calls.push_back({owner.Watch(), _engine.GetTime().realtimeSinceStartup + seconds, std::move(fn)});
  }
  void Frame(FramePhase phase) override {
    if (phase != FramePhase::Begin) return;
    const double now = _engine.GetTime().realtimeSinceStartup;
    std::vector<Call> due;
    for (auto it = _calls.begin(); it != _calls.end();) {
      if (it->at <= now) {
        due.push_back(std::move(*it));
        it = _calls.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& call : due)
      if (call.owner.Alive()) Guarded("AdClock", call.fn);
  }

 private:
  struct Call {
    LifeWatch owner;
    double at;
    std::function<void()> fn;
  };
  Engine& _engine;
  std::vector<Call> _calls;
};

}  // namespace bw

// The late-frame calls that commit currencies, in order of registration. It stands for the frame loop's late-frame
// list until that list is in the framework.
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Engine.h"

namespace bw {

class LateCommits : public EngineService {
 public:
  static LateCommits& Of(Engine& engine) {
    if (auto* found = engine.TryService<LateCommits>()) return *found;
    return engine.AddService<LateCommits>();
  }
  Subscription Add(const Owner& owner, std::function<void()> fn) { return _late.Subscribe(owner, std::move(fn)); }
  void Frame(FramePhase phase) override {
    if (phase != FramePhase::LateUpdate) return;
    _late.Raise();
    ++_passes;
  }
  // How many late phases have ended: a save waits for the next one so that it reads committed values.
  uint64_t Passes() const { return _passes; }

 private:
  Event<> _late;
  uint64_t _passes = 0;
};

}  // namespace bw

// UpdateManager, LateUpdateManager and FixedUpdateManager: one engine callback each that ticks a list of
// listeners with the real time since the previous tick, so objects need no per-frame callback of their own.
#pragma once
#include "framework/behaviours/Singleton.h"
#include "framework/frameloop/FrameList.h"

namespace bw {

struct UpdateTag {};
struct LateUpdateTag {};
struct FixedUpdateTag {};
using UpdateNodeInfo = FrameNode<UpdateTag>;
using LateUpdateNodeInfo = FrameNode<LateUpdateTag>;
using FixedUpdateNodeInfo = FrameNode<FixedUpdateTag>;

class IUpdatable : public FrameListener<UpdateTag> {
 public:
  UpdateNodeInfo* UpdateNode() const { return Node(); }
  virtual void OnUpdate() = 0;
};
class ILateUpdatable : public FrameListener<LateUpdateTag> {
 public:
  LateUpdateNodeInfo* LateUpdateNode() const { return Node(); }
  virtual void OnLateUpdate() = 0;
};
class IFixedUpdatable : public FrameListener<FixedUpdateTag> {
 public:
  FixedUpdateNodeInfo* FixedUpdateNode() const { return Node(); }
  virtual void OnFixedUpdate() = 0;
};

// The shared tick: measures the real time since the previous tick, then calls every listener in order.
template <class Self, class Tag>
class FrameListManager : public Singleton<Self>, public FrameList<Tag> {
 public:
  explicit FrameListManager(const char* name) : FrameList<Tag>(name) {}
  float RealDeltaTime() const { return _realDeltaTime; }
  // Appends a listener to this engine's list, made on first use; none is made while the engine shuts down. A
  // listener leaves with its LeaveList.
  static void Join(Engine& engine, FrameListener<Tag>& listener) {
    if (auto* list = Self::Instance(engine)) list->Add(&listener);
  }

 protected:
  void Start() override { _lastUpdateTime = Now(); }
  template <class F>
  void Tick(F&& call) {
    const double now = Now();
    _realDeltaTime = static_cast<float>(now - _lastUpdateTime);
    _lastUpdateTime = now;
    this->Walk(call);
  }

 private:
  double Now() const { return this->GetEngine().GetTime().realtimeSinceStartup; }
  double _lastUpdateTime = 0;
  float _realDeltaTime = 0;
};

class UpdateManager : public FrameListManager<UpdateManager, UpdateTag> {
 public:
  static constexpr const char* kTypeName = "UpdateManager";
  // Kept from the first scene on: a restaurant's own copy would lose its listeners at every change.
  UpdateManager() : FrameListManager("UpdateManager") { SetDontDestroyOnLoad(true); }
  void Update() override {
    Tick([](FrameListener<UpdateTag>& l) { static_cast<IUpdatable&>(l).OnUpdate(); });
  }
};

class LateUpdateManager : public FrameListManager<LateUpdateManager, LateUpdateTag> {
 public:
  static constexpr const char* kTypeName = "LateUpdateManager";
  LateUpdateManager() : FrameListManager("LateUpdateManager") { SetDontDestroyOnLoad(true); }
  void LateUpdate() override {
    Tick([](FrameListener<LateUpdateTag>& l) { static_cast<ILateUpdatable&>(l).OnLateUpdate(); });
  }
};

// Ticked in the frame, like the others: the game has no fixed-step simulation.
class FixedUpdateManager : public FrameListManager<FixedUpdateManager, FixedUpdateTag> {
 public:
  static constexpr const char* kTypeName = "FixedUpdateManager";
  FixedUpdateManager() : FrameListManager("FixedUpdateManager") {}
  void Update() override {
    Tick([](FrameListener<FixedUpdateTag>& l) { static_cast<IFixedUpdatable&>(l).OnFixedUpdate(); });
  }
};

}  // namespace bw

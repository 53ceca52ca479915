// Routines: C++20 coroutines that wait a frame, a time or a condition, owned by an Owner and ended with it.
//   Routine Blink() { co_await NextFrame(); co_await Seconds(0.5f); }
//   engine.Service<Routines>().Start(*this, Blink());
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/scene/Engine.h"

namespace bw {

class Routines;

// How a suspended routine waits.
struct RoutineWait {
  enum class Kind { Frame, GameSeconds, RealSeconds, Until, Child } kind = Kind::Frame;
  double amount = 0;  // seconds left (game) or real-time deadline
  std::function<bool()> until;
  uint64_t child = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    uint64_t suspendedFrame = 0;
    Routines* scheduler = nullptr;
    bool failed = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  ~Routine() {
    if (_h) _h.destroy();
  }
  HandleType Release() { return std::exchange(_h, {}); }

  // Awaiting a routine runs it to its end first (its first step runs at once).
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  HandleType _h;
};

// Awaitables. Waits count game time, which stops during pause-all; RealSeconds counts wall time.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept;
  void await_resume() const noexcept {}
};
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept;
  void await_resume() const noexcept {}
};
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const noexcept;
  void await_resume() const noexcept {}
};
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::HandleType h) noexcept;
  void await_resume() const noexcept {}
};

// A started routine or scheduled call; stopping twice or after it ended is harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(Routines* scheduler, uint64_t id, LifeWatch schedulerWatch)
      : _scheduler(scheduler), _id(id), _watch(std::move(schedulerWatch)) {}
  void Stop();
  bool Running() const;
  uint64_t Id() const { return _id; }

 private:
  Routines* _scheduler = nullptr;
  uint64_t _id = 0;
  LifeWatch _watch;
};

enum class TimeKind { Game, Real };

// The routine scheduler, with delayed and periodic calls and pause-all.
class Routines : public EngineService, public Owner {
 public:
  explicit Routines(Engine& engine) : _engine(engine) {}
  ~Routines() override;

  // Starts the routine; its first step runs inside this call. It ends with its owner.
  RoutineHandle Start(const Owner& owner, Routine routine, std::string origin = "Routine");
  // Calls fn once after seconds; with an owner it is dropped when the owner dies.
  RoutineHandle Delay(const Owner& owner, double seconds, std::function<void()> fn, TimeKind time = TimeKind::Game);
  // Calls fn every period seconds (first call after one period) until stopped.
  RoutineHandle Every(const Owner& owner, double period, std::function<void()> fn, TimeKind time = TimeKind::Game);
  void Stop(uint64_t id);
  void StopAll(const Owner& owner);
  bool Running(uint64_t id) const;

  // Pauses exactly the routines and calls that exist now; later ones run.
  void PauseAll();
  void ResumeAll();
  size_t Count() const;

  void Frame(FramePhase phase) override;
  Engine& GetEngine() const { return _engine; }
  uint64_t CurrentFrame() const { return _engine.GetTime().frameCount; }

 private:
  friend class Routine;
  friend struct Until;
  struct Entry {
    uint64_t id;
    const void* ownerPtr;
    LifeWatch owner;
    Routine::HandleType handle;  // null for calls
    std::function<void()> call;
    double period = 0;  // > 0: periodic call
    double remaining = 0;
    TimeKind time = TimeKind::Game;
    double deadline = 0;  // real-time calls
    uint64_t parent = 0;  // awaiting child: resume the parent when this ends
    bool paused = false;
    bool running = false;
    bool done = false;
    std::string origin;
  };
  uint64_t Adopt(const void* ownerPtr, LifeWatch owner, Routine::HandleType h, std::string origin, uint64_t parent);
  void Step(Entry& entry);
  void Finish(Entry& entry);
  Entry* FindEntry(uint64_t id);
  const Entry* FindEntry(uint64_t id) const;
  bool Due(Entry& entry, float delta);
  std::unique_ptr<Entry> NewEntry();
  Entry& AddCall(const Owner& owner, double seconds, double period, std::function<void()> fn, TimeKind time);

  Engine& _engine;
  std::vector<std::unique_ptr<Entry>> _entries;
  std::vector<Entry*> _snapshot;  // reused by each pass
  static constexpr size_t kSpareEntries = 256;
  std::vector<std::unique_ptr<Entry>> _spare;  // ended entries, reused
  uint64_t _next = 1;
  Entry* _current = nullptr;
};

}  // namespace bw

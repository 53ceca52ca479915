// The routine scheduler: resumes coroutines and runs delayed calls once a frame, after Update.
#include "engine/routines/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace bw {

// Keeps coroutines and delayed calls as entries in one list and moves each on when its wait is
// over. A coroutine takes its first step inside Adopt; at a co_await the awaiter's await_suspend
// stores in the promise what it waits for. Once a frame, Frame asks Due about the entries and lets
// Step resume the coroutine or run the call. Finish marks an entry done and steps a parent that
// was awaiting it. Done entries stay in the list until the end of Frame, so Entry pointers hold
// through nested steps.
void Routine::promise_type::unhandled_exception() {
  // The exception stops here instead of leaving resume(), so Step still clears its running mark.
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception("Routine", e);
  } catch (...) {
    Log::UnknownException("Routine");
  }
}

static void Suspend(Routine::HandleType h, RoutineWait wait) {
  auto& promise = h.promise();
  promise.wait = std::move(wait);
  // Due refuses to resume in this same frame, so even a wait of zero seconds lasts until the next
  // one.
  promise.suspendedFrame = promise.scheduler ? promise.scheduler->CurrentFrame() : 0;
}

void NextFrame::await_suspend(Routine::HandleType h) const noexcept { Suspend(h, {RoutineWait::Kind::Frame}); }

void Seconds::await_suspend(Routine::HandleType h) const noexcept {
  Suspend(h, {RoutineWait::Kind::GameSeconds, seconds});
}

void RealSeconds::await_suspend(Routine::HandleType h) const noexcept {
  const double now = h.promise().scheduler ? h.promise().scheduler->GetEngine().GetClock().RealSeconds() : 0;
  // Stored as a point in time, so it runs on while the entry is paused; a game wait is a remainder
  // that stands still.
  Suspend(h, {RoutineWait::Kind::RealSeconds, now + seconds});
}

void Until::await_suspend(Routine::HandleType h) noexcept {
  Suspend(h, {RoutineWait::Kind::Until, 0, std::move(condition)});
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  Routines* scheduler = parent.promise().scheduler;
  if (!scheduler || !scheduler->_current) return false;
  auto* current = scheduler->_current;
  auto child = Release();
  // The child takes its first step in here, before the parent is marked as waiting. If it ends at
  // once, Finish finds no parent waiting for it and the false below lets the parent carry on,
  // rather than resuming it twice.
  const uint64_t id = scheduler->Adopt(current->ownerPtr, current->owner, child, current->origin, current->id);
  if (!scheduler->Running(id)) return false;  // the child ended in its first step: carry on
  Suspend(parent, {RoutineWait::Kind::Child, 0, {}, id});
  return true;
}

void RoutineHandle::Stop() {
  if (_scheduler && _watch.Alive()) _scheduler->Stop(_id);
}

bool RoutineHandle::Running() const { return _scheduler && _watch.Alive() && _scheduler->Running(_id); }

Routines::~Routines() {
  EndLife();
  for (auto& e : _entries)
    if (e->handle && !e->running) e->handle.destroy();
  _entries.clear();
}

RoutineHandle Routines::Start(const Owner& owner, Routine routine, std::string origin) {
  auto h = routine.Release();
  if (!h) return {};
  const uint64_t id = Adopt(&owner, owner.Watch(), h, std::move(origin), 0);
  return RoutineHandle(this, id, Watch());
}

uint64_t Routines::Adopt(const void* ownerPtr, LifeWatch owner, Routine::HandleType h, std::string origin,
                         uint64_t parent) {
  auto entry = NewEntry();
  entry->id = _next++;
  entry->ownerPtr = ownerPtr;
  entry->owner = std::move(owner);
  entry->handle = h;
  entry->parent = parent;
  entry->origin = std::move(origin);
  // Set before the first step, as the awaiters read it from the promise.
  h.promise().scheduler = this;
  Entry& ref = *entry;
  _entries.push_back(std::move(entry));
  Step(ref);
  return ref.id;
}

void Routines::Step(Entry& entry) {
  if (entry.done) return;
  if (!WatchAlive(entry.owner)) {
    Finish(entry);
    return;
  }
  // Steps nest, when a child starts inside its parent or its end resumes the parent, so the outer
  // entry is put back afterwards.
  Entry* previous = _current;
  _current = &entry;
  entry.running = true;
  if (entry.handle) {
    entry.handle.resume();
  } else {
    Guarded(entry.origin, entry.call);
  }
  entry.running = false;
  _current = previous;
  // A routine that stopped itself is already done, and Finish returns at once. A call with no
  // period ends after its one run.
  if (entry.handle ? entry.handle.done() : entry.period <= 0) Finish(entry);
}

void Routines::Finish(Entry& entry) {
  if (entry.done) return;
  // Marked first, so that a Stop from a destructor in the coroutine's frame finds nothing left to
  // do.
  entry.done = true;
  if (entry.handle && !entry.running) {
    entry.handle.destroy();
    entry.handle = {};
  }
  if (entry.parent) {
    Entry* parent = FindEntry(entry.parent);
    if (parent && !parent->done && parent->handle && parent->handle.promise().wait.kind == RoutineWait::Kind::Child &&
        parent->handle.promise().wait.child == entry.id) {
      Step(*parent);
    }
  }
}

std::unique_ptr<Routines::Entry> Routines::NewEntry() {
  if (_spare.empty()) return std::make_unique<Entry>();
  auto entry = std::move(_spare.back());
  _spare.pop_back();
  *entry = Entry{};
  return entry;
}

Routines::Entry* Routines::FindEntry(uint64_t id) {
  for (auto& e : _entries)
    if (e->id == id) return e.get();
  return nullptr;
}

const Routines::Entry* Routines::FindEntry(uint64_t id) const {
  for (auto& e : _entries)
    if (e->id == id) return e.get();
  return nullptr;
}

Routines::Entry& Routines::AddCall(const Owner& owner, double seconds, double period, std::function<void()> fn,
                                   TimeKind time) {
  auto entry = NewEntry();
  entry->id = _next++;
  entry->ownerPtr = &owner;
  entry->owner = owner.Watch();
  entry->call = std::move(fn);
  entry->period = period;
  entry->time = time;
  entry->remaining = seconds;
  // Both clocks are filled in; Due reads the one that the entry's time kind selects.
  entry->deadline = _engine.GetClock().RealSeconds() + seconds;
  entry->origin = "Delayed call";
  Entry& ref = *entry;
  _entries.push_back(std::move(entry));
  return ref;
}

RoutineHandle Routines::Delay(const Owner& owner, double seconds, std::function<void()> fn, TimeKind time) {
  return RoutineHandle(this, AddCall(owner, seconds, 0, std::move(fn), time).id, Watch());
}

RoutineHandle Routines::Every(const Owner& owner, double period, std::function<void()> fn, TimeKind time) {
  // Step takes a period of zero or less as a single call, so such a period is raised to a tiny one
  // and the call runs once a frame.
  return RoutineHandle(this, AddCall(owner, period, std::max(period, 1e-6), std::move(fn), time).id, Watch());
}

void Routines::Stop(uint64_t id) {
  Entry* entry = FindEntry(id);
  if (!entry || entry->done) return;
  entry->parent = 0;  // a stopped child does not resume its parent
  Finish(*entry);
}

void Routines::StopAll(const Owner& owner) {
  // Indexed, because destroying a frame can run code that adds entries and moves the list's
  // storage.
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i]->ownerPtr == &owner && !_entries[i]->done) {
      _entries[i]->parent = 0;
      Finish(*_entries[i]);
    }
}

bool Routines::Running(uint64_t id) const {
  const Entry* entry = FindEntry(id);
  return entry && !entry->done;
}

void Routines::PauseAll() {
  for (auto& e : _entries) e->paused = true;
}

void Routines::ResumeAll() {
  for (auto& e : _entries) e->paused = false;
}

size_t Routines::Count() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->done; }));
}

bool Routines::Due(Entry& entry, float delta) {
  const uint64_t frame = CurrentFrame();
  if (!entry.handle) {
    if (entry.time == TimeKind::Game) {
      entry.remaining -= delta;
      // The margin absorbs rounding left by repeated subtraction.
      return entry.remaining <= 1e-9;
    }
    return _engine.GetClock().RealSeconds() >= entry.deadline;
  }
  auto& promise = entry.handle.promise();
  if (frame <= promise.suspendedFrame) return false;
  switch (promise.wait.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      promise.wait.amount -= delta;
      return promise.wait.amount <= 1e-9;
    case RoutineWait::Kind::RealSeconds:
      return _engine.GetClock().RealSeconds() >= promise.wait.amount;
    case RoutineWait::Kind::Until: {
      bool ready = false;
      Guarded(entry.origin, [&] { ready = promise.wait.until(); });
      return ready;
    }
    // Not a matter of time: Finish steps the parent when the child ends.
    case RoutineWait::Kind::Child:
      return false;
  }
  return false;
}

void Routines::Frame(FramePhase phase) {
  if (phase != FramePhase::Routines) return;
  const float delta = _engine.GetTime().deltaTime;
  // Entries added during this pass started already; pointers stay valid because removal waits for the end.
  const size_t count = _entries.size();
  _snapshot.clear();
  for (size_t i = 0; i < count; ++i) _snapshot.push_back(_entries[i].get());
  for (Entry* entry : _snapshot) {
    if (entry->done) continue;
    if (!WatchAlive(entry->owner)) {
      entry->parent = 0;
      Finish(*entry);
      continue;
    }
    if (entry->paused || !Due(*entry, delta)) continue;
    if (!entry->handle && entry->period > 0) {
      if (entry->time == TimeKind::Game) {
        // The overshoot counts towards the next run: with period 1 and -0.02 left, the next wait
        // is 0.98. An entry is stepped once a pass at most, so a long frame leaves the rest for
        // later frames.
        entry->remaining += entry->period;
      } else {
        entry->deadline += entry->period;
      }
    }
    Step(*entry);
  }
  std::erase_if(_entries, [this](auto& e) {
    if (!e->done) return false;
    // Still set where a routine was stopped during its own step, when Finish could not destroy the
    // running frame.
    if (e->handle) e->handle.destroy();
    // Kept for the next call, so that a looping delay allocates nothing; its closure and owner go now.
    e->handle = {};
    e->call = nullptr;
    e->owner = {};
    if (_spare.size() < kSpareEntries) _spare.push_back(std::move(e));
    return true;
  });
}

}  // namespace bw

// Tween timing (delay, loops, callbacks), sequences' timelines and the Tweens service.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <new>

#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {
// A sequence callback's shared closure, from the tweens' pool of blocks.
std::shared_ptr<const std::function<void()>> PooledCall(std::function<void()> fn);
}  // namespace

// ---------------------------------------------------------------- Tween

Tween& Tween::SetEase(Ease ease) {
  // Choosing Ease::Curve here without ever giving a curve makes Eased return plain progress.
  _ease = ease;
  return *this;
}

Tween& Tween::SetEase(Curve curve) {
  _ease = Ease::Curve;
  _curve = std::make_shared<const Curve>(std::move(curve));
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Zero loops would leave no playing time, so it counts as one; a negative count means endless.
  _loops = loops == 0 ? 1 : loops;
  _loopType = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _delay = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetRealTime(bool real) {
  _time = real ? TimeKind::Real : TimeKind::Game;
  return *this;
}

Tween& Tween::SetLink(const Owner& owner) {
  AddLink(owner.Watch());
  return *this;
}

void Tween::AddLink(LifeWatch link) {
  // The first links sit inside the tween and the rest go to the vector, so a tween with few links
  // allocates nothing for them. LinksAlive has to check both places.
  if (_inlineLinkCount < std::size(_inlineLinks))
    _inlineLinks[_inlineLinkCount++] = std::move(link);
  else
    _moreLinks.push_back(std::move(link));
}

Tween& Tween::SetTarget(const void* target) {
  _target = target;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  _relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  _onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  _onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  _onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  _onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  _onKill = std::move(fn);
  return *this;
}

bool Tween::LinksAlive() const {
  const auto alive = [](const LifeWatch& w) { return w.Alive(); };
  return std::all_of(_inlineLinks, _inlineLinks + _inlineLinkCount, alive) &&
         std::all_of(_moreLinks.begin(), _moreLinks.end(), alive);
}

// A part of a sequence is active only while the sequences above it are, so killing the outer one
// also ends handles to its parts without touching their own flags.
bool Tween::IsActive() const { return !_killed && LinksAlive() && (!_parent || _parent->IsActive()); }

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. The -1 of an
// endless tween is no usable time, so Kill and Sequence::Add make the loops finite before they
// ask.
float Tween::FullDuration() const { return _loops < 0 ? -1.f : _delay + _duration * static_cast<float>(_loops); }

float Tween::Eased(float t) const {
  if (_ease == Ease::Curve) return _curve ? _curve->Evaluate(t) : t;
  return Evaluate(_ease, t);
}

bool Tween::Call(const std::function<void()>& fn, const char* what) {
  if (fn) Guarded(what, fn);
  // The callback may have killed this tween or destroyed a linked owner. False tells Goto to stop
  // before it applies another value.
  return !_killed && LinksAlive();
}

// Leaves _begun set, so a replay inside a looping sequence uses the start value captured the first
// time and does not call OnStart again.
void Tween::ResetProgress() {
  _loop = 0;
  _completed = false;
  _elapsed = 0;
}

void Sequence::ResetProgress() {
  Tween::ResetProgress();
  // Earlier than the start of an item, as inserted times are held at 0 or more. The next Seek
  // therefore counts as forward and runs callbacks placed at 0.
  _lastTime = -1;
  _renderedLoop = -1;
  for (auto& item : _items)
    if (item.tween) item.tween->ResetProgress();
}

// Moves the tween to an absolute elapsed time, delay included. With delay 0.5, duration 1 and 3
// loops, a jump from 0 to 2.75 gives position 2.25, which is loop 2 at local 0.25; the ends of
// loops 0 and 1 are rendered and reported first. Frame calls this for top-level tweens and Seek
// for the parts of a sequence, which may also go backwards.
void Tween::Goto(float elapsed) {
  if (_killed || !LinksAlive()) return;
  auto keep = shared_from_this();  // a callback may kill it and drop every other reference
  _elapsed = elapsed;
  float position = elapsed - _delay;
  if (position < 0) {
    // Still waiting, with no start value captured yet. A tween that had begun is being wound back
    // into its delay and must show its start.
    if (!_begun) return;
    position = 0;
  }
  if (!_begun) {
    // The start value is read now that the delay is over, so a tween queued behind another on the
    // same value picks up where that one left it.
    _begun = true;
    Begin();
    if (!Call(_onStart, "Tween.OnStart")) return;
  }
  // An endless tween of no length could never finish a loop, so it is treated as a single loop and
  // completes at once.
  const int loops = _loops < 0 && _duration <= 0 ? 1 : _loops;
  int loop = 0;
  float local = 0;
  bool done = false;
  if (_duration <= 0) {
    loop = std::max(loops, 1) - 1;
    done = true;
  } else {
    loop = static_cast<int>(std::floor(position / _duration));
    local = position - static_cast<float>(loop) * _duration;
    // At exactly the full time the division gives one loop too many: 3 loops of 1 second at
    // position 3 give loop 3, which is pulled back to the end of loop 2.
    if (loops > 0 && loop >= loops) {
      loop = loops - 1;
      local = _duration;
      done = true;
    }
  }
  while (_loop < loop) {
    // One long frame may cross several loops. Each is rendered at its end, so its final value is
    // applied and its step callback runs in order.
    Render(_loop, _duration);
    if (!Call(_onStepComplete, "Tween.OnStepComplete")) return;
    ++_loop;
  }
  _loop = loop;  // a sequence may wind its children back
  Render(loop, _duration <= 0 ? 0 : local);
  if (!Call(_onUpdate, "Tween.OnUpdate")) return;
  // A sequence may seek a finished part again; the flag keeps the end callbacks to one run until
  // ResetProgress clears it.
  if (done && !_completed) {
    _completed = true;
    if (!Call(_onStepComplete, "Tween.OnStepComplete")) return;
    if (!Call(_onComplete, "Tween.OnComplete")) return;
    // A part is left alive at its end, because its sequence may wind it back for another loop.
    if (!_parent) Kill();
  }
}

void Tween::Kill(bool complete) {
  if (_killed) return;
  auto keep = shared_from_this();
  if (complete && !_completed && LinksAlive()) {
    if (_loops < 0) {
      // An endless tween completes at the end of the loop it is in.
      const int loop = _loop;
      // In loop 4 the count becomes 5, so FullDuration is finite and Goto lands on the end of loop
      // 4.
      _loops = loop + 1;
    }
    Goto(FullDuration());
    // A top-level tween has already killed itself at the end of Goto, with OnKill called there.
    if (_killed) return;
  }
  // Set before OnKill runs, so a callback that kills this tween again returns at once. OnKill is
  // skipped when a linked owner is gone.
  _killed = true;
  if (LinksAlive()) Call(_onKill, "Tween.OnKill");
}

// ---------------------------------------------------------------- Tweener

Tweener::Tweener(float duration, Capture capture, Apply apply)
    : _capture(std::move(capture)), _apply(std::move(apply)) {
  _duration = std::max(0.f, duration);
}

void Tweener::Begin() { _capture(_relative); }

float Tween::Progress(int loop, float local) const {
  // A tween of no length goes straight to its end value. Otherwise a Yoyo plays odd loops
  // backwards: loop 1 at a quarter of the way reads the ease at 0.75. Incremental adds the loop
  // number, so loop 2 at eased 0.5 gives 2.5 times the change and each loop carries on from the
  // last.
  const float t = _duration > 0 ? local / _duration : 1;
  const bool back = _loopType == LoopType::Yoyo && loop % 2 == 1;
  float progress = Eased(back ? 1 - t : t);
  if (_loopType == LoopType::Incremental) progress += static_cast<float>(loop);
  return progress;
}

void Tweener::Render(int loop, float local) { _apply(Progress(loop, local)); }

// ---------------------------------------------------------------- Sequence

Sequence::Sequence() { _ease = Ease::Linear; }

void Sequence::Add(Item item) {
  if (item.tween) {
    Tween& t = *item.tween;
    if (t._loops < 0) t._loops = 1;  // an endless tween would never let the sequence end
    // From here on the sequence drives the part: Frame skips tweens with a parent and drops them
    // from the service's list, and the item's shared pointer keeps the part alive.
    t._parent = this;
    // The length is read once, so the part's delay and loops must be set before it is added; later
    // changes do not move the timeline.
    item.span = t.FullDuration();
    _lastStart = item.start;
  }
  _duration = std::max(_duration, item.start + item.span);
  // Inserting after items with an equal start keeps parts and callbacks at one time in the order
  // they were added.
  auto at =
      std::upper_bound(_items.begin(), _items.end(), item.start, [](float s, const Item& i) { return s < i.start; });
  _items.insert(at, std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
  Add({tween.shared_from_this(), {}, _duration});
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  // Starts with the part added last, not at the end. After appending 1 second at 0, joining 2
  // seconds also starts at 0 and stretches the sequence to 2, where the next Append begins.
  Add({tween.shared_from_this(), {}, _lastStart});
  return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
  Add({tween.shared_from_this(), {}, std::max(0.f, time)});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the length grows and no item is stored, so an interval at the end simply delays
  // completion.
  _duration += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(_duration, std::move(fn)); }

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  Add({nullptr, PooledCall(std::move(fn)), std::max(0.f, time)});
  return *this;
}

void Sequence::Render(int loop, float local) {
  const bool yoyo = _loopType == LoopType::Yoyo;
  // Yoyo is left out because it walks back over the timeline by itself. A negative _renderedLoop
  // means nothing has been rendered since the last reset.
  if (loop != _renderedLoop && _renderedLoop >= 0 && !yoyo) {
    // A restarting loop winds every child back to its start before playing again.
    Seek(0);
    // Seek(0) restored the values; this clears the parts' loop counts and completed flags, so
    // their end callbacks can run again in the new loop.
    for (auto& item : _items)
      if (item.tween) item.tween->ResetProgress();
    _lastTime = -1;
  }
  _renderedLoop = loop;
  const float t = _duration > 0 ? local / _duration : 1;
  const bool back = yoyo && loop % 2 == 1;
  // The sequence's own ease bends the whole timeline. On 4 seconds, progress eased to 0.75 seeks
  // to 3, whatever eases the parts have.
  Seek(Eased(back ? 1 - t : t) * _duration);
}

// Brings every part to where it should be at this time. The direction follows from the previous
// time: forward visits items by start, backward in reverse, so where parts share a value the
// earliest one writes last when winding back.
void Sequence::Seek(float time) {
  auto keep = shared_from_this();
  const bool forward = time >= _lastTime;
  const float last = _lastTime;
  _lastTime = time;
  auto visit = [&](Item& item) {
    // An earlier callback may have ended the whole sequence, which stops the walk. A single dead
    // part, below, is only passed over.
    if (_killed || !LinksAlive()) return false;
    if (!item.tween) {
      // Callbacks run when the timeline passes them going forward.
      if (forward && last < item.start && item.start <= time) Call(*item.call, "Sequence callback");
      return true;
    }
    Tween& child = *item.tween;
    if (child._killed || !child.LinksAlive()) return true;
    // A part that starts at 1 and lasts 2 gets local 2 when time jumps to 5, so a part that one
    // long frame leaps over still reaches its end and runs its callbacks.
    const float local = std::clamp(time - item.start, 0.f, item.span);
    // Only parts whose stretch of the timeline was crossed are touched, so parts sharing a value keep order.
    if (forward ? time < item.start || (child._completed && child._elapsed >= local)
                : !child._begun || (child._elapsed <= 0 && local <= 0))
      return true;
    child.Goto(local);
    return true;
  };
  // Walk a snapshot: a callback may add to this sequence, or seek it again (which takes a snapshot of its own).
  std::vector<Item> nested;
  // The outermost seek reuses the kept list and its room. A seek made from inside a callback needs
  // its own, since refilling the kept one would break the walk in progress.
  std::vector<Item>& items = _seeking ? nested : _visiting;
  items.assign(_items.begin(), _items.end());
  const bool outer = !_seeking;
  _seeking = true;
  // Restores the flag on the early returns too; left set, it would send later seeks to the
  // allocating list.
  struct Done {
    bool& seeking;
    bool outer;
    std::vector<Item>& items;
    ~Done() {
      if (outer) seeking = false;
      // What the snapshot held goes now, not at the next seek.
      if (outer) items.clear();
    }
  } done{_seeking, outer, items};
  if (forward) {
    for (auto& item : items)
      if (!visit(item)) return;
  } else {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (!visit(*it)) return;
  }
}

// ---------------------------------------------------------------- TweenHandle

Tween* TweenHandle::Get() const {
  // A tween that still exists but was killed, or whose linked owner is gone, also reads as null.
  auto t = _tween.lock();
  return t && t->IsActive() ? t.get() : nullptr;
}

void TweenHandle::Kill(bool complete) {
  if (Tween* t = Get()) t->Kill(complete);
}

// ---------------------------------------------------------------- Tweens

namespace {

template <class T>
T Change(T end, T start) {
  return end - start;
}
template <>
Color Change(Color end, Color start) {
  return {end.r - start.r, end.g - start.g, end.b - start.b, end.a - start.a};
}
template <class T>
T At(T start, T change, float p) {
  return start + change * p;
}
template <>
Color At(Color s, Color c, float p) {
  return {s.r + c.r * p, s.g + c.g * p, s.b + c.b * p, s.a + c.a * p};
}

// Blocks of one size that ended tweens leave behind, handed to the next tween of that size: idle motions make a
// tween every leg, and a quiet frame should allocate nothing. Never destroyed, as a tween may end at exit; blocks
// are kept for the next peak.
template <size_t Size>
class BlockPool {
 public:
  static BlockPool& Get() {
    static auto* pool = new BlockPool();
    return *pool;
  }
  void* Take() {
    std::lock_guard lock(_mutex);
    // Grown a batch at a time, so that a frame that reaches a new peak of tweens rarely pays for it.
    if (!_free) {
      // Blocks lie kStride apart, which is Size rounded up: with an alignment of 16, a Size of 40
      // gives 48.
      auto* batch = static_cast<unsigned char*>(::operator new(kStride* kBatch));
      // Each free block stores the link to the next one in its own unused bytes, so a block must
      // be able to hold a pointer.
      for (size_t i = 0; i < kBatch; ++i) _free = new (batch + i * kStride) Block{_free};
    }
    Block* block = _free;
    _free = block->next;
    return block;
  }
  void Give(void* p) {
    std::lock_guard lock(_mutex);
    _free = new (p) Block{_free};
  }

 private:
  struct Block {
    Block* next;
  };
  static_assert(Size >= sizeof(Block));
  static constexpr size_t kBatch = 64;
  // Each block starts where a plain allocation would be aligned.
  static constexpr size_t kStride =
      (Size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  std::mutex _mutex;
  Block* _free = nullptr;
};

template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) {}  // NOLINT(google-explicit-constructor)
  T* allocate(size_t n) {
    // Single objects come from the pool and arrays from the heap. deallocate makes the same choice
    // from the same n, and the two must stay in step.
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(BlockPool<sizeof(T)>::Get().Take());
  }
  void deallocate(T* p, size_t n) {
    if (n != 1) return ::operator delete(p);
    BlockPool<sizeof(T)>::Get().Give(p);
  }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const {
    // The allocators hold no state and the pool is shared by block size, so any copy may return
    // what another took.
    return true;
  }
};

std::shared_ptr<const std::function<void()>> PooledCall(std::function<void()> fn) {
  // Seek copies a timeline's items on each call. Sharing the closure makes such a copy a reference
  // count instead of a copy of the function.
  return std::allocate_shared<const std::function<void()>>(PooledAllocator<std::function<void()>>(), std::move(fn));
}

// Reads the start when it begins and writes start + change x progress at every step.
template <class T>
class ValueTweener final : public Tween {
 public:
  ValueTweener(std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : _get(std::move(get)), _set(std::move(set)), _end(end) {
    _duration = std::max(0.f, duration);
  }

 protected:
  void Begin() override {
    _start = _get();
    // A relative tween treats the end as the distance to go: from 3 with end 5 it stops at 8,
    // otherwise at 5.
    _change = _relative ? _end : Change(_end, _start);
  }
  void Render(int loop, float local) override { _set(At(_start, _change, Progress(loop, local))); }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  T _end, _start{}, _change{};
};

template <class T>
std::shared_ptr<Tween> ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return std::allocate_shared<ValueTweener<T>>(PooledAllocator<ValueTweener<T>>(), std::move(get), std::move(set), end,
                                               duration);
}

// Hops along a local move, each a parabola over its share of the way peaking at power. Its state is its own, not
// closures': a guest's walk makes one every leg, and a quiet frame should allocate nothing.
class JumpTweener final : public Tween {
 public:
  JumpTweener(Object& object, glm::vec3 end, float power, int jumps, float duration)
      : _object(object), _end(end), _power(power), _jumps(jumps) {
    _duration = std::max(0.f, duration);
  }

 protected:
  void Begin() override {
    _start = _object.LocalPosition();
    _change = _relative ? _end : _end - _start;
  }
  void Render(int loop, float local) override {
    const float p = Progress(loop, local);
    // Clamped so that an ease that overshoots carries the move past its end without adding hops.
    const float hops = std::clamp(p, 0.f, 1.f) * static_cast<float>(_jumps);
    const float f = hops - std::floor(hops);
    // 4f(1 - f) is 0 at both ends of a hop and 1 in its middle. With 2 jumps, progress 0.25 gives
    // hops 0.5 and a lift of exactly power; at progress 0.5 the second hop begins from the ground.
    const float lift = p >= 1 ? 0 : _power * 4 * f * (1 - f);
    _object.SetLocalPosition(_start + _change * p + glm::vec3(0, lift, 0));
  }

 private:
  Object& _object;
  glm::vec3 _end, _start{}, _change{};
  float _power;
  int _jumps;
};

// Brings a turn into -180 to 180: 270 becomes -90 and 540 becomes 180. An exact half turn keeps
// its direction.
float ShortestTurn(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

std::shared_ptr<Tweener> RotationTween(std::function<float()> get, std::function<void(float)> set, float end,
                                       float duration, RotateMode mode) {
  // Holds the start and the change. The capture closure fills the pair when the tween begins and
  // the apply closure reads it at every step, so both must share one copy.
  auto state = std::allocate_shared<std::pair<float, float>>(PooledAllocator<std::pair<float, float>>());
  return std::allocate_shared<Tweener>(
      PooledAllocator<Tweener>(), duration,
      [state, get = std::move(get), end, mode](bool relative) {
        state->first = get();
        const float change = relative ? end : end - state->first;
        // Fast shortens relative turns as well, so a relative full turn of 360 comes out as no
        // movement; other modes keep the change as given.
        state->second = mode == RotateMode::Fast ? ShortestTurn(change) : change;
      },
      [state, set = std::move(set)](float p) { set(state->first + state->second * p); });
}

float ParentRotation(const Object& o) { return o.Parent() ? o.Parent()->Rotation() : 0; }

}  // namespace

std::shared_ptr<Sequence> Sequence::Take() {
  // Ended sequences wait here, emptied, with the room their timelines took: a crash or a jump makes one each time,
  // and a steady frame should allocate nothing. Never destroyed, like the blocks, as a sequence may end at exit.
  struct Pool {
    std::mutex mutex;
    std::vector<Sequence*> free;
  };
  static auto* pool = [] {
    auto* made = new Pool();
    made->free.reserve(64);
    return made;
  }();
  Sequence* sequence = nullptr;
  {
    std::lock_guard lock(pool->mutex);
    if (!pool->free.empty()) {
      sequence = pool->free.back();
      pool->free.pop_back();
    }
  }
  if (!sequence) sequence = new Sequence();
  // Runs in place of delete when the last reference goes. Clearing the vectors releases the parts
  // but keeps their capacity, which is handed to the rebuilt object.
  const auto recycle = [](Sequence* ended) {
    // Its parts go first and outside the lock, as they may be sequences coming back too.
    std::vector<Item> items = std::move(ended->_items), visiting = std::move(ended->_visiting);
    items.clear();
    visiting.clear();
    // Destroying and rebuilding in place leaves no callbacks, links, parent or flags from the last
    // use for the next one.
    ended->~Sequence();
    new (ended) Sequence();
    ended->_items = std::move(items);
    ended->_visiting = std::move(visiting);
    std::lock_guard lock(pool->mutex);
    pool->free.push_back(ended);
  };
  return std::shared_ptr<Sequence>(sequence, recycle, PooledAllocator<Sequence>());
}

// A handle may outlive the service if something else still holds the tween; the flag makes it read
// as inactive.
Tweens::~Tweens() {
  // Shutting down ends every tween without callbacks.
  for (auto& t : _tweens) t->_killed = true;
}

// The list's shared pointer keeps the returned reference valid until Frame drops the tween after
// it ends or joins a sequence.
Tween& Tweens::Add(std::shared_ptr<Tween> tween, const void* target, const Owner* link) {
  tween->_target = target;
  if (link) tween->AddLink(link->Watch());
  _tweens.push_back(tween);
  return *tween;
}

Tween& Tweens::Move(Object& o, glm::vec3 world, float duration) {
  // The closures hold the object by reference. That relies on the link to the same object, which
  // Goto checks before it reads or writes a value.
  return Add(
      ValueTween<glm::vec3>([&o] { return o.Position(); }, [&o](glm::vec3 v) { o.SetPosition(v); }, world, duration),
      &o, &o);
}

Tween& Tweens::MoveX(Object& o, float x, float duration) {
  return Add(ValueTween<float>([&o] { return o.Position().x; },
                               [&o](float v) {
                                 // The position is read afresh at each step and one axis replaced,
                                 // so a tween on another axis can run at the same time.
                                 glm::vec3 p = o.Position();
                                 o.SetPosition({v, p.y, p.z});
                               },
                               x, duration),
             &o, &o);
}

Tween& Tweens::MoveY(Object& o, float y, float duration) {
  return Add(ValueTween<float>([&o] { return o.Position().y; },
                               [&o](float v) {
                                 glm::vec3 p = o.Position();
                                 o.SetPosition({p.x, v, p.z});
                               },
                               y, duration),
             &o, &o);
}

Tween& Tweens::LocalMove(Object& o, glm::vec3 local, float duration) {
  return Add(ValueTween<glm::vec3>([&o] { return o.LocalPosition(); }, [&o](glm::vec3 v) { o.SetLocalPosition(v); },
                                   local, duration),
             &o, &o);
}

Tween& Tweens::LocalMoveX(Object& o, float x, float duration) {
  return Add(ValueTween<float>([&o] { return o.LocalPosition().x; },
                               [&o](float v) {
                                 glm::vec3 p = o.LocalPosition();
                                 o.SetLocalPosition({v, p.y, p.z});
                               },
                               x, duration),
             &o, &o);
}

Tween& Tweens::LocalMoveY(Object& o, float y, float duration) {
  return Add(ValueTween<float>([&o] { return o.LocalPosition().y; },
                               [&o](float v) {
                                 glm::vec3 p = o.LocalPosition();
                                 o.SetLocalPosition({p.x, v, p.z});
                               },
                               y, duration),
             &o, &o);
}

Tween& Tweens::AnchorMove(Object& o, glm::vec2 position, float duration) {
  return Add(ValueTween<glm::vec2>([&o] { return o.AnchoredPosition(); },
                                   [&o](glm::vec2 v) { o.SetAnchoredPosition(v); }, position, duration),
             &o, &o);
}

Tween& Tweens::SizeDelta(Object& o, glm::vec2 size, float duration) {
  return Add(
      ValueTween<glm::vec2>([&o] { return o.SizeDelta(); }, [&o](glm::vec2 v) { o.SetSizeDelta(v); }, size, duration),
      &o, &o);
}

Tween& Tweens::LocalJump(Object& o, glm::vec3 end, float power, int jumps, float duration) {
  return Add(
      std::allocate_shared<JumpTweener>(PooledAllocator<JumpTweener>(), o, end, power, std::max(1, jumps), duration),
      &o, &o);
}

Tween& Tweens::Scale(Object& o, glm::vec2 scale, float duration) {
  return Add(ValueTween<glm::vec2>([&o] { return o.LocalScale(); }, [&o](glm::vec2 v) { o.SetLocalScale(v); }, scale,
                                   duration),
             &o, &o);
}

Tween& Tweens::Rotate(Object& o, float degrees, float duration, RotateMode mode) {
  // The angle is tweened in world terms and turned into a local one at each step, so the object
  // still lands on the world angle if its parent turns meanwhile.
  return Add(RotationTween([&o] { return o.Rotation(); }, [&o](float v) { o.SetLocalRotation(v - ParentRotation(o)); },
                           degrees, duration, mode),
             &o, &o);
}

Tween& Tweens::LocalRotate(Object& o, float degrees, float duration, RotateMode mode) {
  return Add(RotationTween([&o] { return o.LocalRotation(); }, [&o](float v) { o.SetLocalRotation(v); }, degrees,
                           duration, mode),
             &o, &o);
}

Tween& Tweens::Fade(Graphic& g, float alpha, float duration) {
  return Add(ValueTween<float>([&g] { return g.Alpha(); }, [&g](float v) { g.SetAlpha(v); }, alpha, duration), &g, &g);
}

Tween& Tweens::Fade(Object& o, float alpha, float duration) {
  return Add(ValueTween<float>([&o] { return o.GroupAlpha(); }, [&o](float v) { o.SetGroupAlpha(v); }, alpha, duration),
             &o, &o);
}

Tween& Tweens::ToColor(Graphic& g, Color color, float duration) {
  return Add(ValueTween<Color>([&g] { return g.GetColor(); }, [&g](Color c) { g.SetColor(c); }, color, duration), &g,
             &g);
}

Tween& Tweens::To(const Owner& owner, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration) {
  return Add(ValueTween<float>(std::move(get), std::move(set), end, duration), &owner, &owner);
}

Tween& Tweens::To(const Owner& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                  float duration) {
  return Add(ValueTween<glm::vec2>(std::move(get), std::move(set), end, duration), &owner, &owner);
}

Tween& Tweens::To(const Owner& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                  float duration) {
  return Add(ValueTween<glm::vec3>(std::move(get), std::move(set), end, duration), &owner, &owner);
}

Tween& Tweens::To(const Owner& owner, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration) {
  return Add(ValueTween<Color>(std::move(get), std::move(set), end, duration), &owner, &owner);
}

Tween& Tweens::Float(const Owner& owner, float from, float to, float duration, std::function<void(float)> set) {
  // The start is a fixed number instead of a value read from the owner, which serves only as
  // target and link.
  return Add(ValueTween<float>([from] { return from; }, std::move(set), to, duration), &owner, &owner);
}

Sequence& Tweens::NewSequence(const Owner& owner) {
  return static_cast<Sequence&>(Add(Sequence::Take(), &owner, &owner));
}

Sequence& Tweens::NewSequence() { return static_cast<Sequence&>(Add(Sequence::Take(), nullptr, nullptr)); }

Tween& Tweens::Interval(float seconds) {
  // Changes nothing and only takes up time, for its callbacks or as a gap in a sequence. Without
  // target or link, it ends by itself or through KillAll or a handle.
  return Add(std::allocate_shared<Tweener>(
                 PooledAllocator<Tweener>(), seconds, [](bool) {}, [](float) {}),
             nullptr, nullptr);
}

template <class Match>
int Tweens::KillEach(Match match, bool complete) {
  // A kill's callbacks may kill again or make tweens, so each walk goes over a copy, stacked above its caller's on a
  // list kept for it.
  const size_t base = _killing.size();
  // Parts are left out, since they end with their sequence.
  for (auto& t : _tweens)
    if (!t->_parent && match(*t)) _killing.push_back(t);
  const size_t end = _killing.size();
  struct Pop {
    std::vector<std::shared_ptr<Tween>>& list;
    size_t base;
    ~Pop() { list.resize(base); }
  } pop{_killing, base};
  int count = 0;
  for (size_t i = base; i < end; ++i) {
    // Copied out of the list, because a nested kill may grow the list and move its elements.
    const std::shared_ptr<Tween> t = _killing[i];
    // Checked again, as an earlier callback in this walk may have killed this tween, put it in a
    // sequence or given it another target.
    if (t->_parent || !match(*t) || !t->IsActive()) continue;
    t->Kill(complete);
    ++count;
  }
  return count;
}

int Tweens::Kill(const void* target, bool complete) {
  // Compares plain addresses, so the caller must pass the pointer that was stored as the target.
  return KillEach([target](const Tween& t) { return t._target == target; }, complete);
}

bool Tweens::IsTweening(const void* target) const {
  // A paused tween still counts, as IsActive does not look at the pause flags.
  return std::any_of(_tweens.begin(), _tweens.end(),
                     [target](auto& t) { return !t->_parent && t->_target == target && t->IsActive(); });
}

void Tweens::KillAll(bool complete) {
  KillEach([](const Tween&) { return true; }, complete);
}

void Tweens::PauseAll() {
  // Marks the tweens held now; ones made later run. The flag is separate from a tween's own pause,
  // so ResumeAll does not wake a tween that was paused by itself.
  for (auto& t : _tweens) t->_pausedByAll = true;
}

void Tweens::ResumeAll() {
  for (auto& t : _tweens) t->_pausedByAll = false;
}

size_t Tweens::Count() const {
  return static_cast<size_t>(
      std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->_parent && t->IsActive(); }));
}

void Tweens::Frame(FramePhase phase) {
  if (phase != FramePhase::Routines) return;
  const Time& time = _engine.GetTime();
  // Tweens made during this pass wait for the next frame.
  auto& snapshot = _snapshot;  // kept, so that a frame allocates nothing for it
  snapshot.assign(_tweens.begin(), _tweens.end());
  for (auto& t : snapshot) {
    if (t->_parent || !t->IsActive() || t->_paused || t->_pausedByAll) continue;
    // Real-time tweens take the unscaled step, so they keep their pace when game time is slowed or
    // stopped.
    const float delta = t->_time == TimeKind::Real ? time.unscaledDeltaTime : time.deltaTime;
    t->Goto(t->_elapsed + delta);
  }
  // Drops the extra references now, so ended tweens can return their blocks to the pools this
  // frame.
  snapshot.clear();
  std::erase_if(_tweens, [](auto& t) { return t->_parent || !t->IsActive(); });
}

}  // namespace bw

// Tweens: values animated over time with eases, loops, delays and callbacks, alone or in sequences. A tween
// belongs to its target (and any linked owner) and ends silently when one of them dies.
//   engine.Service<Tweens>().Scale(obj, {1.1f, 1.1f}, 0.15f).SetEase(Ease::OutBack).OnComplete([] { ... });
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Owner.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace bw {

class Object;
class Graphic;
class Tweens;
class Sequence;

enum class LoopType { Restart, Yoyo, Incremental };
BW_ENUM_NAMES(LoopType, "Restart", "Yoyo", "Incremental")

// Fast takes the short way round (at most 180 degrees); FastBeyond360 turns the whole difference.
enum class RotateMode { Fast, FastBeyond360 };
BW_ENUM_NAMES(RotateMode, "Fast", "FastBeyond360")

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  // --- settings, made before the tween first runs
  Tween& SetEase(Ease ease);
  Tween& SetEase(Curve curve);  // a keyed curve over [0, 1]
  // loops < 0 plays forever; a loop count of 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& SetRealTime(bool real = true);
  // The tween also ends when owner dies.
  Tween& SetLink(const Owner& owner);
  // What kill and complete by target find (set by the creators to the animated object or graphic).
  Tween& SetTarget(const void* target);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);

  // --- callbacks; none runs once the target or a linked owner has died
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // the end of every loop
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);  // after completion too

  // --- control
  // Ends the tween; with complete it first jumps to its end (an endless one to the end of this loop).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { _paused = true; }
  void Play() { _paused = false; }
  // Jumps to this time since the start, delay included, running the callbacks passed on the way.
  void Goto(float elapsed);

  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && !_paused && !_pausedByAll; }
  bool IsComplete() const { return _completed; }
  float Duration() const { return _duration; }  // one loop
  // Delay and every loop; negative when endless.
  float FullDuration() const;
  float Elapsed() const { return _elapsed; }
  int CompletedLoops() const { return _loop; }
  const void* Target() const { return _target; }
  Ease GetEase() const { return _ease; }

 protected:
  friend class Tweens;
  friend class Sequence;
  friend class TweenHandle;
  Tween() = default;
  virtual void Begin() {}
  virtual void Render(int loop, float local) = 0;
  // The ease at normalised time t.
  float Eased(float t) const;
  bool LinksAlive() const;
  // Runs a callback; false when the tween must stop (killed, or its owners died inside it).
  bool Call(const std::function<void()>& fn, const char* what);
  virtual void ResetProgress();
  // The eased progress of a value tween at this point of a loop.
  float Progress(int loop, float local) const;

  float _duration = 0;
  float _delay = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = kDefaultEase;
  std::shared_ptr<const Curve> _curve;
  bool _relative = false;
  TimeKind _time = TimeKind::Game;
  const void* _target = nullptr;
  // Most tweens have one or two links: kept inline, so that making one allocates nothing for them.
  LifeWatch _inlineLinks[2];
  size_t _inlineLinkCount = 0;
  std::vector<LifeWatch> _moreLinks;
  void AddLink(LifeWatch link);
  float _elapsed = 0;
  int _loop = 0;
  bool _begun = false;
  bool _completed = false;
  bool _killed = false;
  bool _paused = false;
  bool _pausedByAll = false;
  Sequence* _parent = nullptr;
  std::function<void()> _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

// A value tween: reads the start when it begins and writes start + change x progress at every step.
class Tweener final : public Tween {
 public:
  using Capture = std::function<void(bool relative)>;
  using Apply = std::function<void(float progress)>;
  Tweener(float duration, Capture capture, Apply apply);

 protected:
  void Begin() override;
  void Render(int loop, float local) override;

 private:
  Capture _capture;
  Apply _apply;
};

// Tweens and callbacks placed on one timeline; its own ease and loops apply to the whole.
class Sequence final : public Tween {
 public:
  Sequence();
  // After everything so far.
  Sequence& Append(Tween& tween);
  // At the same time as the last appended or inserted tween.
  Sequence& Join(Tween& tween);
  Sequence& Insert(float time, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

 protected:
  friend class Tweens;
  // A new sequence, reusing an ended one's room when there is one.
  static std::shared_ptr<Sequence> Take();
  void Render(int loop, float local) override;
  void ResetProgress() override;

 private:
  struct Item {
    std::shared_ptr<Tween> tween;                       // null for a callback
    std::shared_ptr<const std::function<void()>> call;  // shared, so a frame's snapshot copies no closure
    float start = 0;
    float span = 0;
  };
  void Add(Item item);
  void Seek(float time);
  std::vector<Item> _items;     // by start time
  std::vector<Item> _visiting;  // the snapshot a seek walks, kept so that playing allocates nothing
  bool _seeking = false;
  float _lastStart = 0;
  float _lastTime = -1;
  int _renderedLoop = -1;
};

// A stored reference to a tween; empty once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween) : _tween(tween.weak_from_this()) {}  // NOLINT(google-explicit-constructor)
  Tween* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  Tween* operator->() const { return Get(); }
  bool IsActive() const { return Get() != nullptr; }
  void Kill(bool complete = false);
  void Reset() { _tween.reset(); }

 private:
  std::weak_ptr<Tween> _tween;
};

class Tweens : public EngineService, public Owner {
 public:
  explicit Tweens(Engine& engine) : _engine(engine) {
    // Room for a busy screen's tweens at once, so that the lists do not grow while a quiet frame plays.
    _tweens.reserve(256);
    _snapshot.reserve(256);
    _killing.reserve(64);
  }
  ~Tweens() override;
  // The engine's tweens, added on first use.
  static constexpr bool kMadeOnFirstUse = true;

  // --- placement of objects
  Tween& Move(Object& object, glm::vec3 world, float duration);
  Tween& MoveX(Object& object, float x, float duration);
  Tween& MoveY(Object& object, float y, float duration);
  Tween& LocalMove(Object& object, glm::vec3 local, float duration);
  Tween& LocalMoveX(Object& object, float x, float duration);
  Tween& LocalMoveY(Object& object, float y, float duration);
  // The anchored position of a UI rectangle.
  Tween& AnchorMove(Object& object, glm::vec2 position, float duration);
  Tween& SizeDelta(Object& object, glm::vec2 size, float duration);
  // Moves to end while hopping up by power, jumps times; the ease runs along the way.
  Tween& LocalJump(Object& object, glm::vec3 end, float power, int jumps, float duration);
  Tween& Scale(Object& object, glm::vec2 scale, float duration);
  Tween& Scale(Object& object, float scale, float duration) { return Scale(object, {scale, scale}, duration); }
  Tween& Rotate(Object& object, float degrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween& LocalRotate(Object& object, float degrees, float duration, RotateMode mode = RotateMode::Fast);

  // --- looks
  Tween& Fade(Graphic& graphic, float alpha, float duration);
  // The group alpha of an object and everything under it.
  Tween& Fade(Object& object, float alpha, float duration);
  Tween& ToColor(Graphic& graphic, Color color, float duration);

  // --- any value through a getter and a setter; the owner is the target
  Tween& To(const Owner& owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween& To(const Owner& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
            float duration);
  Tween& To(const Owner& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
            float duration);
  Tween& To(const Owner& owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // From one number to another, each step handed to set.
  Tween& Float(const Owner& owner, float from, float to, float duration, std::function<void(float)> set);

  // A sequence linked to owner; unlinked ones live until they end or are killed.
  Sequence& NewSequence(const Owner& owner);
  Sequence& NewSequence();
  // A tween of nothing that lasts seconds (a pause inside sequences, or a timer).
  Tween& Interval(float seconds);

  // --- by target; return how many tweens they touched
  int Kill(const void* target, bool complete = false);
  int Complete(const void* target) { return Kill(target, true); }
  bool IsTweening(const void* target) const;
  void KillAll(bool complete = false);
  // Pauses exactly the tweens that exist now; later ones run.
  void PauseAll();
  void ResumeAll();
  size_t Count() const;

  void Frame(FramePhase phase) override;
  Engine& GetEngine() const { return _engine; }

 private:
  Tween& Add(std::shared_ptr<Tween> tween, const void* target, const Owner* link);
  template <class Match>
  int KillEach(Match match, bool complete);
  Engine& _engine;
  std::vector<std::shared_ptr<Tween>> _tweens;
  std::vector<std::shared_ptr<Tween>> _snapshot;  // the frame pass's copy of the list
  std::vector<std::shared_ptr<Tween>> _killing;   // the copies kills walk, nested ones above
};

}  // namespace bw

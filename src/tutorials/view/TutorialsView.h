// The tutorials' pointers: pooled arrows that sit on what to tap and hands that glide over what to drag, handed
// out and taken back by the scene's one TutorialsView.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "presentation/motion/CyclicMove.h"
#include "tutorials/view/ArrowRoom.h"
#include "tutorials/view/TutorialArrow.h"

namespace bw {

// A hand that loops from its origin towards its target; the cyclic move drives its picture.
class TutorialHand : public WorldBehaviour {
 public:
  void Describe(Fields& f) override { f.Required("_cyclicMove", _cyclicMove); }
  void SetTarget(Object* target);
  void SetOrigin(Object* origin);
  Object* Target() const { return _target.Get(); }
  Object* Origin() const { return _origin.Get(); }
  CyclicMove* Move() const { return _cyclicMove.Get(); }

 private:
  void Aim();
  Ref<CyclicMove> _cyclicMove;
  Handle<Object> _target, _origin;
};

class TutorialArrowsPool : public WorldObjectPool<TutorialArrow> {};
class TutorialHandsPool : public WorldObjectPool<TutorialHand> {};

// A marker a tutorial holds or has asked for. Requests are numbered, so a marker that arrives for one since
// replaced or withdrawn is told apart and goes back (TutorialsView::Arrived).
template <class T>
struct MarkerRequest {
  Handle<T> marker;
  bool pending = false;
  unsigned number = 0;

  T* Get() const { return marker.Get(); }
  // Held, or on its way.
  bool Busy() const { return marker || pending; }
  // Starts a request; its number goes with the callback.
  unsigned Ask() {
    pending = true;
    return ++number;
  }
  // Ends any request and lets go of the marker held, which the caller gives back.
  T* Withdraw() {
    ++number;
    pending = false;
    T* held = marker.Get();
    marker.Reset();
    return held;
  }
};
using ArrowRequest = MarkerRequest<TutorialArrow>;
using HandRequest = MarkerRequest<TutorialHand>;

// Hands the markers out and takes them back. However many tutorials point at once, a player sees one marker: of
// those whose target is showing (active, and at least half inside any list that clips it), one in view before one
// scrolled away, then the one placed last (the first of a frame's); the others wait switched off. An arrow put on a
// side of its target takes the side with free room (ArrowRoom) when it is shown, and again only once its target or
// the camera has moved and come to rest, so a frame in which nothing moves costs no choice.
class TutorialsView : public WorldBehaviour {
 public:
  using ArrowCallback = std::function<void(TutorialArrow*)>;
  using HandCallback = std::function<void(TutorialHand*)>;
  static constexpr float HAND_HIDE_TIME = 0.2f;

  void Describe(Fields& f) override {
    f.Required("_tutorialArrowsPool", _tutorialArrowsPool);
    f.Required("_tutorialHandsPool", _tutorialHandsPool);
  }
  void SetPools(TutorialArrowsPool* arrows, TutorialHandsPool* hands) {
    _tutorialArrowsPool.Set(arrows);
    _tutorialHandsPool.Set(hands);
  }

  // The callback gets nothing when the pool has no instance to give, and is dropped with its owner.
  void CreateArrow(Object* parent, glm::vec3 position, bool worldPosition, const Owner& owner, ArrowCallback callback);
  // An arrow on a side of the target: the given side is tried first.
  void CreateArrowOn(Object& target, TutorialArrow::ESide first, const Owner& owner, ArrowCallback callback);
  // Takes back only an arrow handed out and not yet returned: once, whatever the caller repeats.
  void RemoveArrow(TutorialArrow* arrow);
  void CreateHand(Object* parent, Object* origin, Object* target, const Owner& owner, HandCallback callback);
  // Shrinks the hand away, then takes it back; a hand not handed out is left alone.
  void RemoveHand(TutorialHand* hand);
  // A marker arriving for request `number` of `request` (null once the request itself is gone): kept there if that
  // is still its latest request, else taken back. An empty answer of the pool ends the request too. True when the
  // request now holds a marker.
  bool Arrived(TutorialArrow* arrow, unsigned number, ArrowRequest* request);
  bool Arrived(TutorialHand* hand, unsigned number, HandRequest* request);

  size_t ArrowsOut() const;
  size_t HandsOut() const;
  // The one marker a player sees now, or null.
  WorldBehaviour* Shown() const;

  // Puts a live arrow on a target at the given scale, on the given side until it is shown and has chosen its own.
  void PlaceArrow(TutorialArrow& arrow, Object& parent, TutorialArrow::ESide first = TutorialArrow::ESide::Top,
                  float scale = 1);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Where a target stands on the reference screen, with two world points through the camera.
  struct Stand {
    Rect target;
    glm::vec2 origin{0, 0}, unit{0, 0};
  };
  struct Marker {
    Handle<WorldBehaviour> marker;
    const Object* parent = nullptr;  // where it was last seen, to notice a move
    uint64_t placed = 0;
    bool sided = false;  // an arrow on a side of its target, which may choose another side
    TutorialArrow::ESide first = TutorialArrow::ESide::Top;
    bool choose = false;  // to choose once its target stands still
    Stand chosen, last;
    ArrowRoom::Place place;  // the one taken, and what it covered then
    uint64_t checkedAt = 0;  // the pass that last measured that place again
    int worse = 0;           // checks in a row that found it covering more
    uint64_t lastAt = 0;     // the pass that measured last, to tell a stand of the frame before from a stale one
    // This frame's findings: whether its target shows, whether it is in view, or which look decides that.
    bool showing = false;
    bool inView = false;
    int look = -1;
  };
  enum class Sight { Out, In, Look };
  Marker* Find(const WorldBehaviour& marker);
  void FollowRoom(Marker& m, TutorialArrow& arrow);
  bool StandOf(const Object& target, Stand& out) const;
  void Track(WorldBehaviour& marker);
  void Untrack(WorldBehaviour& marker);
  // Whether the marker is on screen; Look when that depends on what covers its target's middle, the point given.
  Sight FirstSight(const Object& marker, glm::vec2& look) const;
  // Whether what lies on top at that point leaves the marker's target in view.
  static bool Uncovered(const Object& marker, const Object* top);
  static bool ClippedAway(const Object& target);
  std::vector<Marker> _markers;
  ArrowRoom _room;
  // The window points of this frame's looks and what covers each, kept between frames.
  std::vector<glm::vec2> _looks;
  std::vector<Object*> _covers;
  uint64_t _placements = 0;
  Ref<TutorialArrowsPool> _tutorialArrowsPool;
  Ref<TutorialHandsPool> _tutorialHandsPool;
  std::vector<Handle<TutorialArrow>> _arrows;
  std::vector<Handle<TutorialHand>> _hands;
  std::vector<Handle<TutorialHand>> _handsHiding;
};

}  // namespace bw

// The tutorials' pointers: pooled arrows that sit on what to tap and hands that glide over what to drag, handed
// out and taken back by the scene's one TutorialsView.
#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "presentation/motion/CyclicMove.h"

namespace bw {

// An arrow's pooled component: its picture and bobbing belong to its template; it may come at its target from
// above (pointing down) or from the right (pointing left), its word staying upright.
class TutorialArrow : public WorldBehaviour {
 public:
  enum class ESide { Top, Right };
  void Describe(Fields& f) override {
    f("_label", _label);
    f("_pointDown", _pointDown);
    f("_pointLeft", _pointLeft);
  }
  void Face(ESide side);
  ESide Side() const { return _side; }

 private:
  Ref<Object> _label, _pointDown, _pointLeft;
  ESide _side = ESide::Top;
};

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

// Hands the markers out and takes them back. However many tutorials point at once, a player sees one marker: of
// those whose target is showing (active, and at least half inside any list that clips it), one in view before one
// scrolled away, then the one placed last (the first of a frame's); the others wait switched off.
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
  // Takes back only an arrow handed out and not yet returned: once, whatever the caller repeats.
  void RemoveArrow(TutorialArrow* arrow);
  void CreateHand(Object* parent, Object* origin, Object* target, const Owner& owner, HandCallback callback);
  // Shrinks the hand away, then takes it back; a hand not handed out is left alone.
  void RemoveHand(TutorialHand* hand);

  size_t ArrowsOut() const;
  size_t HandsOut() const;
  // The one marker a player sees now, or null.
  WorldBehaviour* Shown() const;

  // Where an arrow points at a UI rectangle: the middle of its top (or right) edge, in the rectangle's own space.
  static glm::vec3 TopOf(const Object& target);
  static glm::vec3 RightOf(const Object& target);
  // Puts a live arrow on a target, on the given side, at the given scale.
  static void PlaceArrow(TutorialArrow& arrow, Object& parent, TutorialArrow::ESide side = TutorialArrow::ESide::Top,
                         float scale = 1);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Marker {
    Handle<WorldBehaviour> marker;
    const Object* parent = nullptr;  // where it was last seen, to notice a move
    uint64_t placed = 0;
  };
  void Track(WorldBehaviour& marker);
  void Untrack(WorldBehaviour& marker);
  bool InView(const Object& marker) const;
  static bool ClippedAway(const Object& target);
  std::vector<Marker> _markers;
  uint64_t _placements = 0;
  Ref<TutorialArrowsPool> _tutorialArrowsPool;
  Ref<TutorialHandsPool> _tutorialHandsPool;
  std::vector<Handle<TutorialArrow>> _arrows;
  std::vector<Handle<TutorialHand>> _hands;
  std::vector<Handle<TutorialHand>> _handsHiding;
};

}  // namespace bw

// Layouts: the sizes UI elements ask for (ILayoutElement), and the service that rebuilds dirty layouts in the
// Layout phase, or at once when forced.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

// Implemented by components that know the size they want (a text, a nested layout). A negative value gives no
// opinion on that axis (0 is x, 1 is y).
struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual float MinSize(int axis) const {
    (void)axis;
    return -1;
  }
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const {
    (void)axis;
    return -1;
  }
  // Among several elements on one object the highest priority answers.
  virtual int LayoutPriority() const { return 1; }
  // Left out of its parent's layout altogether.
  virtual bool IgnoreLayout() const { return false; }
  // True when the element calls Layouts::MarkDirty itself whenever its sizes change, so layouts need not ask
  // it every frame (worth it for elements whose sizes are costly, like text).
  virtual bool ReportsChanges() const { return false; }
};

// Components that size or place rectangles in the Layout phase: groups place children, fitters size themselves.
class LayoutController : public Component {
 public:
  // Lays out one axis; the rebuild calls every controller top-down, all of x before any of y.
  virtual void SetLayout(int axis) = 0;
  // A cheap digest of what the layout depends on; a change marks it dirty.
  virtual uint64_t Signature() const;
  // Runs in every Layout phase before dirty layouts are found; for work that is not a layout change.
  virtual void BeforeLayout() {}
  void MarkDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override { MarkDirty(); }

 private:
  friend class Layouts;
  bool _dirty = true;
  uint64_t _signature = 0;
};

// Reading the sizes of any object, with or without layout elements on it.
struct LayoutUtility {
  static float Min(const Object& object, int axis);
  // Without an element that says, the object's current size.
  static float Preferred(const Object& object, int axis);
  static float Flexible(const Object& object, int axis);
  static bool Ignored(const Object& object);
  // The children a layout places: active ones not ignoring layout.
  static std::vector<Object*> LayoutChildren(const Object& parent);
  // Places a child along one axis from the parent's left (x) or top (y) edge; size < 0 keeps its size.
  static void SetChildAlongAxis(Object& child, int axis, float position, float size = -1);
};

class Layouts : public EngineService {
 public:
  explicit Layouts(Engine&) {}
  static constexpr bool kMadeOnFirstUse = true;

  // Marks the layout that contains the object for the next Layout phase.
  static void MarkDirty(Object& object);
  // Lays out the tree of layouts containing root now.
  static void ForceRebuild(Object& root);
  // How many rebuilds have run (a layout that did not change costs none).
  uint64_t Rebuilds() const { return _rebuilds; }

  void Frame(FramePhase phase) override;

 private:
  friend class LayoutController;
  void Rebuild(Object& root);
  static Object& LayoutRoot(Object& object);
  std::vector<Handle<LayoutController>> _controllers;
  std::vector<Handle<LayoutController>> _snapshot;  // the layout pass's copy of the list
  bool _rebuilding = false;
  uint64_t _rebuilds = 0;
};

// Content's way to state an object's sizes for the layout around it.
class LayoutElement : public Component, public ILayoutElement {
 public:
  void Describe(Fields& fields) override;
  float MinSize(int axis) const override { return _min[axis]; }
  float PreferredSize(int axis) const override { return _preferred[axis]; }
  float FlexibleSize(int axis) const override { return _flexible[axis]; }
  int LayoutPriority() const override { return _priority; }
  bool IgnoreLayout() const override { return _ignore; }
  bool ReportsChanges() const override { return true; }
  void SetPreferred(glm::vec2 size);
  void SetMin(glm::vec2 size);
  void SetFlexible(glm::vec2 flexible);
  void SetIgnoreLayout(bool ignore);

 private:
  void Changed();
  glm::vec2 _min{-1, -1}, _preferred{-1, -1}, _flexible{-1, -1};
  int _priority = 1;
  bool _ignore = false;
};

}  // namespace bw

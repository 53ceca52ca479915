// SideColumnPlacer: keeps a HUD column (the deals' buttons), or each of the HUD's side buttons, on whichever side of
// the screen the scrolling world's boards leave clear: on the left over the bay and the dining room, on the right
// over the kitchen. In a column, a button that would still cover a board where the column stands moves to the other
// edge on its own, or waits out of sight, while the others stay. It looks again only when the camera, a layout or
// what is shown has changed.
#pragma once
#include <cstdint>
#include <glm/common.hpp>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class SideColumnPlacer : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  // Whether the column, now at `column` on the right (or the left) side of `view`, should stand on the right:
  // it changes sides only when the other side covers less of the boards and of their buttons, so it does not
  // flicker between two.
  static bool PickRight(const Rect& column, bool onRight, const Rect& view, const std::vector<Rect>& boards,
                        const std::vector<Rect>& buttons = {});
  // Where a HUD rectangle, measured while the canvas stood at `canvas`, stands over a camera that now sees `view`:
  // the canvas catches up with the camera only when it is laid out, after this frame's look.
  static Rect OverView(const Rect& hud, const Rect& canvas, const Rect& view);
  // The smallest rectangle that holds both.
  static Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
  // The smallest rectangle that holds every one added so far; `any` stays false, and `rect` empty, until the first.
  struct Bounds {
    Rect rect;
    bool any = false;
    void Add(const Rect& r) {
      rect = any ? Union(rect, r) : r;
      any = true;
    }
  };

 protected:
  void LateUpdate() override;

 private:
  static void Mirror(Object& o, bool right);
  uint64_t Digest(const Rect& view) const;
  const CanvasScaler* Canvas() const;
  void Measure();
  bool Clear(const Rect& r) const;
  void PlaceColumn(const Rect& canvas, const Rect& view);
  Ref<Object> _boards;   // every active child is a board to keep clear of
  Ref<Object> _content;  // the column's buttons, stacked by their owner; the column is only as tall as they are
  // Side buttons that live in other parts of the HUD; each crosses on its own and keeps its inset from the edge.
  std::vector<Ref<Object>> _buttons;
  std::vector<Ref<Object>> _moreBoards;  // other parents of panels to keep clear of, as the yard's buildings
  std::vector<Rect> _rects;              // the boards' bounds, kept so that a frame's look allocates nothing
  std::vector<Rect> _buttonRects;        // and their buy, upgrade and unlock buttons'
  uint64_t _digest = 0;                  // of what the last look saw; equal, nothing can have moved
  mutable Handle<CanvasScaler> _canvas;  // the HUD's, found once: looking it up each frame cost a cast per parent
};

}  // namespace bw

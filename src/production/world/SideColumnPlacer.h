// SideColumnPlacer: keeps a HUD column (the deals' buttons), or each of the HUD's side buttons, on whichever side of
// the screen the scrolling world's boards leave clear: on the left over the bay and the dining room, on the right
// over the kitchen.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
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

 protected:
  void LateUpdate() override;

 private:
  static void Mirror(Object& o, bool right);
  Ref<Object> _boards;   // every active child is a board to keep clear of
  Ref<Object> _content;  // the column's buttons; the column is only as tall as what it holds
  // Side buttons that live in other parts of the HUD; each crosses on its own and keeps its inset from the edge.
  std::vector<Ref<Object>> _buttons;
  std::vector<Ref<Object>> _moreBoards;  // other parents of panels to keep clear of, as the yard's buildings
  std::vector<Rect> _rects;              // the boards' bounds, kept so that a frame's look allocates nothing
  std::vector<Rect> _buttonRects;        // and their buy, upgrade and unlock buttons'
};

}  // namespace bw

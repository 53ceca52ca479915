// SideColumnPlacer: keeps a HUD column (the deals' buttons) on whichever side of the screen the scrolling world's
// boards leave clear: on the left over the bay and the dining room, on the right over the kitchen.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class SideColumnPlacer : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  // Whether the column, now at `column` on the right (or the left) side of `view`, should stand on the right:
  // it changes sides only when the other side covers less of the boards, so it does not flicker between two.
  static bool PickRight(const Rect& column, bool onRight, const Rect& view, const std::vector<Rect>& boards);

 protected:
  void LateUpdate() override;

 private:
  bool OnRight() const { return GetObject().RectSettings().anchorMin.x > 0.5f; }
  void SetSide(bool right);
  Ref<Object> _boards;       // every active child is a board to keep clear of
  Ref<Object> _content;      // the column's buttons; the column is only as tall as what it holds
  std::vector<Rect> _rects;  // the boards' bounds, kept so that a frame's look allocates nothing
};

}  // namespace bw

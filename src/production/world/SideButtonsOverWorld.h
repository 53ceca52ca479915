// SideButtonsOverWorld: where the HUD's side buttons lie over the scrolling world, for what the world keeps out from
// under them: a guest takes a seat only where a face shows, and a waiter's amount moved aside stays in sight.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class SideButtonsOverWorld : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields("_buttons", _buttons);
    fields("_columns", _columns);
  }
  // The largest part of `world` (a world rectangle) that one side button covers as the camera now stands, 0 to 1.
  float Covered(const Rect& world) const;
  // The part of `r` that `cover` takes, from 0 to 1.
  static float Share(const Rect& r, const Rect& cover);

 private:
  float Over(const Rect& world, const Object& button, const Rect& view) const;
  std::vector<Ref<Object>> _buttons;  // the HUD's side buttons
  std::vector<Ref<Object>> _columns;  // columns of them (the deals, the gifts): each child on is a button
};

}  // namespace bw

// HiddenSeats: which of the dining room's seats the HUD's side buttons hide: the tables stand under the side column,
// so a guest's face in a seat a button covers more than a share of would read as half a guest behind the button.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"

namespace bw {

class HiddenSeats : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields("_covers", _covers);
    fields("_columns", _columns);
    fields("_share", _share);
  }
  // Whether a side button now covers more than the share of `face` (a world rectangle), as the camera stands.
  bool Hides(const Rect& face) const;
  // The part of `face` (a world rectangle) that `cover` (a world rectangle) takes, from 0 to 1.
  static float Covered(const Rect& face, const Rect& cover);

 private:
  bool Over(const Rect& face, const Object& cover, const Rect& view) const;
  std::vector<Ref<Object>> _covers;   // the HUD's side buttons
  std::vector<Ref<Object>> _columns;  // columns of them (the deals, the gifts): each child on is a button
  float _share = 0.2f;
};

}  // namespace bw

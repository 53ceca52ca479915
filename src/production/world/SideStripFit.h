// SideStripFit: keeps a row of world panels (the yard's buildings, the kitchen's stoves) out of the strip at the
// right edge of the view that the HUD's side column takes, on a screen where the column reaches down to the row: the
// row moves left, and no further than the board it stands beside, and shrinks no more than it must, counting what
// stands on it and past its ends, and at least so far that this keeps below what hangs above it; where a floor is
// given under it, the row may sink toward that floor rather than shrink; where the column ends above it, the row
// stays as authored. A side button that wears a picture past its edge, a tutorial's arrow beside it, widens the
// strip by that while it wears it, so the row keeps clear of what points at the button, unless the row would have to
// shrink to under three quarters of its size for it. What stands with the row (the cooks and their places) follows
// it. Only the panels that are on count, so a kitchen of few cooks, its idle stoves off, stands as large as the room
// allows. A row that changes after its first fit glides to its new place and size.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Transform.h"
#include "framework/behaviours/Behaviours.h"
#include "production/world/SideColumnPlacer.h"

namespace bw {

class SideStripFit : public WorldBehaviour {
 public:
  struct Placement {
    float scale = 1;   // of the authored size
    float centre = 0;  // world x of the row's middle
  };
  void Describe(Fields& fields) override;
  // How a row `width` wide, whose middle stands at `centre` once shrunk to `most`, fits between `left` and `right`:
  // moved only as far as it sticks out, and shrunk further only when it is wider than the room.
  static Placement Fit(float width, float centre, float left, float right, float most = 1);
  // The largest scale at which a row from `foot` to `head` fits between `floor` and `ceiling`, at most 1.
  static float Tallest(float foot, float head, float floor, float ceiling);
  // How far down (as a negative amount) a row from `foot` to `head`, shrunk to `scale` about `origin`, sinks to keep
  // its head under `ceiling`, never so far that its foot passes `floor`.
  static float Sink(float scale, float origin, float foot, float head, float floor, float ceiling);
  // What a world object takes up: its rectangle, or what its sprite draws; false when it draws nothing.
  static bool Extent(const Object& o, Rect& out);

 protected:
  void LateUpdate() override;

 private:
  struct Shown {
    float scale = 1;
    glm::vec2 shift{0};  // of the row's origin, in the world
  };
  bool MeasureRow();
  // What of a button's drawn parts stands with its middle outside the button's rectangle, in the world.
  static void Worn(Object& o, const Rect& button, SideColumnPlacer::Bounds& out);
  void Glide();
  void Apply(const Shown& shown);
  struct Panel {
    Ref<Object> object;
    Rect extent;  // in the world, as authored, with its parts
  };
  struct Follower {
    Ref<Object> object;
    glm::vec3 position{0};  // in the world, as authored
    glm::vec2 scale{1};
  };
  std::vector<Ref<Object>> _column;     // the HUD's lowest side buttons: how far in and how far down they reach
  Handle<CanvasScaler> _canvas;         // theirs, found once: looking it up each frame cost a cast per parent
  std::vector<Ref<Object>> _worn;       // side buttons that count only with what they wear past their edge
  float _margin = 0.15f;                // world units kept clear at the view's edge and before the strip
  float _above = 0;                     // how far what stands on the row reaches over its top, as cooks over stoves
  float _left = 0, _right = 0;          // and past its ends, as the first cook's elbow and the last one's pan
  Ref<Object> _under;                   // what hangs above the row, as a shelf: the row's reach keeps below it
  float _headroom = 0;                  // and this much more, unscaled, as for the amounts that rise from the row
  std::vector<Ref<Object>> _floors;     // the first of these that stands is what the row may sink to, by the margin
  float _glide = 0.25f;                 // seconds a refit takes to reach its new place
  Ref<Object> _beside;                  // a board on the row's left that it keeps right of, by the margin
  std::vector<Ref<Object>> _followers;  // what stands with the row: moved and shrunk about its origin
  std::vector<Follower> _authored;
  std::vector<Panel> _panels;
  bool _measured = false;
  glm::vec2 _scale{1};  // the row's authored transform
  glm::vec3 _position{0};
  // The most the worn parts have taken while worn, so the bob of an arrow does not refit the row at every frame.
  float _wornStrip = 0, _wornReach = 0;
  uint64_t _digest = 0;  // of the view, the column, the floor and the panels on, last fitted to
  bool _fitted = false;
  double _settled = 0;    // when fits start to glide
  bool _gliding = false;  // from `_from` to `_to`, `_elapsed` seconds in
  Shown _from, _to, _shown;
  float _elapsed = 0;
};

}  // namespace bw

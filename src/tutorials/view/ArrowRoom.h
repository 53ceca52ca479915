// Which place beside its target an arrow takes: the first, of the sides tried in turn, where the picture and its word
// lie on screen, inside every list that clips the target and inside the frame of the popup window it is in, under
// nothing drawn after the arrow, and over no text, button or icon the player can see outside the target's own branch,
// nor over a picture of the world as small as an icon, such as a seated guest or a waiter's face (a picture marked
// ArrowGround is ground); the word also keeps off what of that branch hangs out past the target's edge, such as its
// badge, and off ground marked for the picture alone, such as a manager corner's card, and lies wholly on a panel or
// wholly off it, never across its rim. With no such place the arrow takes the one that covers least, an icon
// counting for less, a face marked ArrowFace for more, and what a layer drawn over the arrow's hides, the HUD over a
// world arrow, as much as room off the screen.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "tutorials/view/TutorialArrow.h"

namespace bw {

class Engine;

class ArrowRoom {
 public:
  struct Place {
    TutorialArrow::ESide side = TutorialArrow::ESide::Top;
    TutorialArrow::ELabel label = TutorialArrow::ELabel::Right;
    float cost = 0;  // what it covers, as measured when it was chosen
  };
  // Measures with the arrow's word and scale as they are; moves nothing.
  Place Choose(Engine& engine, TutorialArrow& arrow, const Object& target, TutorialArrow::ESide first);
  // What a place covers now: the world under a still target changes, a cook hired or a button shown beside it.
  float Cost(Engine& engine, TutorialArrow& arrow, const Object& target, Place place);
  // Where the arrow's tip goes on a side of a UI rectangle, in the rectangle's own space: the middle of that edge.
  static glm::vec2 Anchor(const Object& target, TutorialArrow::ESide side);

 private:
  struct Obstacle {
    const Object* object;
    Rect reference;  // on the reference screen (y down), with the margin kept clear around it
    Rect drawn;      // without the margin
    float weight;    // what covering a square pixel of it costs
    bool wordOnly;   // the target's own, hanging out past its edge, or ground to the picture alone: only the word
                     // keeps off it
    bool card;       // a word that touches it at all reads as its caption: the word's whole area counts
  };
  // The first of the places that covers nothing, or else the one that covers least.
  std::optional<Place> Measure(Engine& engine, TutorialArrow& arrow, const Object& target,
                               std::span<const Place> places);
  void Collect(const Object& object, const Object& target, const Object& arrow, bool clipped, Rect clip,
               const Rect& area);
  bool Seen(Engine& engine, const Obstacle& obstacle, Rect overlap) const;
  // The share of a box that something drawn after the arrow would hide.
  static float Hidden(Engine& engine, const Rect& box, const Rect& room, const Object& target, const Object& arrow);
  std::vector<Obstacle> _obstacles;  // kept between choices, so a choice made again reuses its room
  std::vector<Obstacle> _panels;     // ground whose rim a word should not lie across
};

}  // namespace bw

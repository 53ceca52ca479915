// The tutorials' pooled arrow: it points at its target from one of the target's four sides, and its word stands on
// one side of the picture, upright whichever way the arrow points.
#pragma once
#include <glm/vec2.hpp>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "presentation/motion/CyclicMove.h"

namespace bw {

class TutorialArrow : public WorldBehaviour {
 public:
  // The side of the target the arrow stands on; it points back across that side at the target.
  enum class ESide { Top, Right, Bottom, Left };
  // Where the word stands, seen from the picture.
  enum class ELabel { Right, Left, Above, Below };

  void Describe(Fields& f) override {
    f("_label", _label);
    f("_pointDown", _pointDown);
    f("_pointLeft", _pointLeft);
    f("_pointUp", _pointUp);
    f("_pointRight", _pointRight);
    f("_bob", _bob);
  }
  // Faces the side with the word where that side usually wants it.
  void Face(ESide side) { Face(side, DefaultLabel(side)); }
  void Face(ESide side, ELabel label);
  ESide Side() const { return _side; }
  ELabel Label() const { return _labelSide; }
  // The word's drawn size in the arrow's own units; zero without a word.
  glm::vec2 LabelSize() const;

  static ELabel DefaultLabel(ESide side) { return side == ESide::Left ? ELabel::Left : ELabel::Right; }
  // The word never stands between the arrow and its target.
  static bool Allowed(ESide side, ELabel label);
  // What the arrow covers, in its own units from its tip: the picture with its bob, and the word of that size.
  static Rect PictureBox(ESide side);
  static Rect LabelBox(ESide side, ELabel label, glm::vec2 size);

 private:
  Ref<Object> _label, _pointDown, _pointLeft, _pointUp, _pointRight;
  Ref<CyclicMove> _bob;
  ESide _side = ESide::Top;
  ELabel _labelSide = ELabel::Right;
};

}  // namespace bw

// The arrow's four pictures, its word's four places and the room each takes, measured from the arrow's tip.
#include "tutorials/view/TutorialArrow.h"

#include <glm/common.hpp>

#include "engine/text/Text.h"

namespace bw {

BW_COMPONENT(TutorialArrow, "TutorialArrow");

namespace {
using ESide = TutorialArrow::ESide;
using ELabel = TutorialArrow::ELabel;

constexpr float kBob = 16;  // how far the picture bobs away from its target

// The way from the target out to the arrow.
glm::vec2 Outward(ESide side) {
  switch (side) {
    case ESide::Top:
      return {0, 1};
    case ESide::Right:
      return {1, 0};
    case ESide::Bottom:
      return {0, -1};
    case ESide::Left:
      return {-1, 0};
  }
  return {0, 1};
}

Rect PictureAtRest(ESide side) {
  switch (side) {
    case ESide::Top:
      return {{-35, -4}, {35, 74}};
    case ESide::Right:
      return {{-2, -35}, {76, 35}};
    case ESide::Bottom:
      return {{-35, -74}, {35, 4}};
    case ESide::Left:
      return {{-76, -35}, {2, 35}};
  }
  return {};
}

Rect WithBob(Rect box, ESide side) {
  const glm::vec2 bob = Outward(side) * kBob;
  box.min = glm::min(box.min, box.min + bob);
  box.max = glm::max(box.max, box.max + bob);
  return box;
}

// The point of the word's rectangle that sits next to the picture, and which of its edges that is.
struct LabelAnchor {
  glm::vec2 position;
  glm::vec2 pivot;
  TextAlign alignment;
};

LabelAnchor AnchorOf(ESide side, ELabel label) {
  const Rect picture = PictureAtRest(side);
  const glm::vec2 middle = picture.Center();
  // Beside an upright arrow the word is level with its shaft, a little above (or below) the picture's middle.
  const float level = side == ESide::Top ? 44 : side == ESide::Bottom ? -44 : 0;
  // Far enough that the word's outline never touches the arrow's head.
  const float gap = 10;
  switch (label) {
    case ELabel::Right:
      return {{picture.max.x + gap, level}, {0, 0.5f}, TextAlign::Left};
    case ELabel::Left:
      return {{picture.min.x - gap, level}, {1, 0.5f}, TextAlign::Right};
    case ELabel::Above:
      return {{middle.x, picture.max.y + gap}, {0.5f, 0}, TextAlign::Bottom};
    case ELabel::Below:
      return {{middle.x, picture.min.y - gap}, {0.5f, 1}, TextAlign::Top};
  }
  return {{0, 0}, {0, 0.5f}, TextAlign::Left};
}
}  // namespace

bool TutorialArrow::Allowed(ESide side, ELabel label) {
  switch (side) {
    case ESide::Top:
      return label != ELabel::Below;
    case ESide::Right:
      return label != ELabel::Left;
    case ESide::Bottom:
      return label != ELabel::Above;
    case ESide::Left:
      return label != ELabel::Right;
  }
  return false;
}

Rect TutorialArrow::PictureBox(ESide side) { return WithBob(PictureAtRest(side), side); }

Rect TutorialArrow::LabelBox(ESide side, ELabel label, glm::vec2 size) {
  const LabelAnchor anchor = AnchorOf(side, label);
  const glm::vec2 min = anchor.position - anchor.pivot * size;
  return WithBob({min, min + size}, side);
}

glm::vec2 TutorialArrow::LabelSize() const {
  Object* label = _label.Get();
  Text* text = label ? label->GetComponent<Text>() : nullptr;
  if (!text || !label->ActiveSelf() || text->CharacterCount() == 0) return {0, 0};
  // With its outline, so the gaps the arrow keeps are from the word's ink, not its glyphs' cores.
  return text->InkBounds().Size() * label->LocalScale();
}

void TutorialArrow::Face(ESide side, ELabel label) {
  // Four pictures rather than a turn, so the word stays upright and the tip stays on the pivot.
  if (!Allowed(side, label)) label = DefaultLabel(side);
  const bool changed = side != _side;
  _side = side;
  _labelSide = label;
  if (Object* o = _pointDown.Get()) o->SetActive(side == ESide::Top);
  if (Object* o = _pointLeft.Get()) o->SetActive(side == ESide::Right);
  if (Object* o = _pointUp.Get()) o->SetActive(side == ESide::Bottom);
  if (Object* o = _pointRight.Get()) o->SetActive(side == ESide::Left);
  if (Object* o = _label.Get()) {
    const LabelAnchor anchor = AnchorOf(side, label);
    o->SetPivot(anchor.pivot);
    o->SetAnchoredPosition(anchor.position);
    if (Text* text = o->GetComponent<Text>()) text->SetAlignment(anchor.alignment);
  }
  // The bob runs along the arrow, away from the target and back.
  if (CyclicMove* bob = _bob.Get(); bob && changed) {
    bob->ResetAnimation();
    const glm::vec2 step = Outward(side) * kBob;
    bob->SetTranslation({step.x, step.y, 0});
    // Switched off, it keeps its rest until it is shown again.
    if (!bob->GetObject().ActiveInHierarchy()) bob->ResetAnimation();
  }
}

}  // namespace bw

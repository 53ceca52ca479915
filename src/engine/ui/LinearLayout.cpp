// LinearLayout: sizes along the main axis share the rectangle; across it each child fits the inner room.
#include "engine/ui/LinearLayout.h"

#include <algorithm>

namespace bw {

// Lines children up along a main axis and fits each one separately across it; the two registered
// components differ only in which axis is main. Child gives one child's minimum, preferred and
// flexible sizes, and Sizes combines them into the group's own. SetLayout uses both on the main
// axis, so the totals it divides by match the sizes it hands out.
BW_COMPONENT(HorizontalLayout, "HorizontalLayout");
BW_COMPONENT(VerticalLayout, "VerticalLayout");

void LinearLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("spacing", _spacing);
  fields("childControlWidth", _control[0]);
  fields("childControlHeight", _control[1]);
  fields("childForceExpandWidth", _expand[0]);
  fields("childForceExpandHeight", _expand[1]);
  fields("reverseArrangement", _reverse);
}

void LinearLayout::SetSpacing(float spacing) {
  _spacing = spacing;
  Changed();
}

void LinearLayout::SetChildControl(bool width, bool height) {
  _control[0] = width;
  _control[1] = height;
  Changed();
}

void LinearLayout::SetChildForceExpand(bool width, bool height) {
  _expand[0] = width;
  _expand[1] = height;
  Changed();
}

void LinearLayout::SetReverse(bool reverse) {
  _reverse = reverse;
  Changed();
}

LinearLayout::ChildSizes LinearLayout::Child(const Object& child, int axis) const {
  ChildSizes s{};
  if (_control[axis]) {
    s = {LayoutUtility::Min(child, axis), LayoutUtility::Preferred(child, axis), LayoutUtility::Flexible(child, axis)};
  } else {
    // Minimum and preferred are both the current size, so shrinking has no effect on a child the
    // layout does not control.
    const float size = child.Size()[axis];
    s = {size, size, 0};
  }
  if (_expand[axis]) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

LayoutGroup::AxisSizes LinearLayout::Sizes(int axis) const {
  const float padding = _padding.Along(axis);
  AxisSizes total{padding, padding, 0};
  const auto children = LayoutUtility::LayoutChildren(GetObject());
  for (Object* child : children) {
    const ChildSizes s = Child(*child, axis);
    if (axis != _main) {
      total.min = std::max(total.min, s.min + padding);
      total.preferred = std::max(total.preferred, s.preferred + padding);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + _spacing;
      total.preferred += s.preferred + _spacing;
      total.flexible += s.flexible;
    }
  }
  // The loop added a gap per child, one more than lies between them.
  if (axis == _main && !children.empty()) {
    total.min -= _spacing;
    total.preferred -= _spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

void LinearLayout::SetLayout(int axis) {
  auto children = LayoutUtility::LayoutChildren(GetObject());
  if (_reverse) std::reverse(children.begin(), children.end());
  const float size = GetObject().Size()[axis];
  if (axis != _main) {
    const float inner = size - _padding.Along(axis);
    for (Object* child : children) {
      const ChildSizes s = Child(*child, axis);
      // A flexible child may fill the inner room, while others stop at their preferred size: inner
      // 200 and preferred 120 give 120.
      const float room = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = StartOffset(axis, room);
      if (_control[axis]) {
        LayoutUtility::SetChildAlongAxis(*child, axis, start, room);
      } else {
        LayoutUtility::SetChildAlongAxis(*child, axis, start + (room - child->Size()[axis]) * AlignmentOn(axis));
      }
    }
    return;
  }
  const AxisSizes total = Sizes(axis);
  float position = _padding.Start(axis);
  float perFlexible = 0;
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    if (total.flexible == 0) {
      // StartOffset adds the padding itself, so it is taken out of the total first.
      position = StartOffset(axis, total.preferred - _padding.Along(axis));
    } else {
      // A surplus of 60 over flexible values 1 and 2 gives 20 a unit, so the children grow by 20
      // and 40.
      perFlexible = surplus / total.flexible;
    }
  }
  // Short of the preferred sizes, children shrink from preferred towards minimum together.
  float shrink = 1;
  // Totals of minimum 100 and preferred 200 in a size of 150 give 0.5, so a child with 40 and 80
  // gets 60. The test avoids dividing by zero when there is no range.
  if (total.min != total.preferred) shrink = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
  for (Object* child : children) {
    const ChildSizes s = Child(*child, axis);
    const float childSize = s.min + (s.preferred - s.min) * shrink + s.flexible * perFlexible;
    if (_control[axis]) {
      LayoutUtility::SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      // An uncontrolled child keeps its size and is aligned inside its slot: a 50 wide child
      // centred in a slot of 80 moves in by 15.
      LayoutUtility::SetChildAlongAxis(*child, axis, position + (childSize - child->Size()[axis]) * AlignmentOn(axis));
    }
    // Advances by the slot and not by the child's own size, so spare room given to an uncontrolled
    // child still separates it from the next.
    position += childSize + _spacing;
  }
}

}  // namespace bw

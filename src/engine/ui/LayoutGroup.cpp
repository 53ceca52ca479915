// LayoutGroup: shared fields and alignment arithmetic.
#include "engine/ui/LayoutGroup.h"

namespace bw {

// Keeps the padding and alignment that derived layouts share, and marks layouts dirty when either
// changes.
void LayoutGroup::Describe(Fields& fields) {
  fields("padding", _padding);
  fields("childAlignment", _alignment);
}

void LayoutGroup::Changed() {
  MarkDirty();
  if (Object* parent = GetObject().Parent()) Layouts::MarkDirty(*parent);
}

void LayoutGroup::SetPadding(const Padding& padding) {
  _padding = padding;
  Changed();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
  _alignment = alignment;
  Changed();
}

float LayoutGroup::AlignmentOn(int axis) const {
  const int index = static_cast<int>(_alignment);
  // MiddleRight is 5: x gives 2 * 0.5 = 1, y gives 1 * 0.5 = 0.5.
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
  // Goes negative when content overflows: 120 centred in 100 starts at -10.
  const float surplus = GetObject().Size()[axis] - (contentSize + _padding.Along(axis));
  return _padding.Start(axis) + surplus * AlignmentOn(axis);
}

}  // namespace bw

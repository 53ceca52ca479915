// ContentSizeFitter: one axis at a time, from the object's own layout elements.
#include "engine/ui/ContentSizeFitter.h"

namespace bw {

BW_COMPONENT(ContentSizeFitter, "ContentSizeFitter");

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
  _fit[0] = horizontal;
  _fit[1] = vertical;
  MarkDirty();
}

void ContentSizeFitter::SetLayout(int axis) {
  Object& o = GetObject();
  if (_fit[axis] == FitMode::Unconstrained || !o.IsRect()) return;
  const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::Min(o, axis) : LayoutUtility::Preferred(o, axis);
  if (o.Size()[axis] != size) o.SetSize(axis, size);
}

}  // namespace bw

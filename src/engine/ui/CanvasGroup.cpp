// CanvasGroup: mirrors its settings onto its object while enabled.
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Object.h"

namespace bw {

// While enabled, the object holds the live group alpha and the fields serve as storage; disabling
// hands the object back neutral values.
BW_COMPONENT(CanvasGroup, "CanvasGroup");

// Reads the object because a tween may change its group alpha directly, leaving _alpha behind.
float CanvasGroup::Alpha() const { return IsActiveAndEnabled() ? GetObject().GroupAlpha() : _alpha; }

void CanvasGroup::SetAlpha(float alpha) {
  _alpha = alpha;
  if (IsActiveAndEnabled()) GetObject().SetGroupAlpha(alpha);
}

void CanvasGroup::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (IsActiveAndEnabled()) GetObject().SetInteractable(interactable);
}

void CanvasGroup::Awake() { Apply(); }

void CanvasGroup::Apply() {
  GetObject().SetGroupAlpha(_alpha);
  GetObject().SetInteractable(_interactable);
}

void CanvasGroup::OnDisable() {
  // Must come before the reset to 1, or the current alpha would be lost.
  _alpha = GetObject().GroupAlpha();
  GetObject().SetGroupAlpha(1);
  GetObject().SetInteractable(true);
}

}  // namespace bw

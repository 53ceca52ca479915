// Slider: value arithmetic, the fill and handle anchors, and pointer input along its axis.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace bw {

// Keeps one value and derives the rest from it: the setters pass through Set, which clamps,
// redraws and then notifies, and UpdateVisuals turns the value into anchors on the fill and
// handle. Pointer input runs the other way, from a place on the track to a fraction and back into
// Set. No drag state is kept, since each event computes the value afresh from the pointer's
// position.
BW_COMPONENT(Slider, "Slider");

void Slider::Describe(Fields& fields) {
  fields("fill", _fillPath);
  fields("handle", _handlePath);
  fields("direction", _direction);
  fields("minValue", _min);
  fields("maxValue", _max);
  fields("wholeNumbers", _wholeNumbers);
  fields("value", _value);
  fields("interactable", _interactable);
}

void Slider::Awake() {
  _value = Clamp(_value);
  UpdateVisuals();
}

Object* Slider::Fill() const {
  if (_fill) return _fill.Get();
  return _fillPath.empty() ? nullptr : GetObject().Find(_fillPath);
}

Object* Slider::Handle() const {
  if (_handle) return _handle.Get();
  return _handlePath.empty() ? nullptr : GetObject().Find(_handlePath);
}

void Slider::SetFill(Object* fill) {
  _fill = fill;
  UpdateVisuals();
}

void Slider::SetHandle(Object* handle) {
  _handle = handle;
  UpdateVisuals();
}

bool Slider::Interactable() const { return _interactable && GetObject().Interactable(); }

float Slider::Clamp(float value) const {
  // Sorting the ends first allows a minimum above the maximum, where std::clamp would otherwise be
  // undefined. With min 10 and max 0, a value of 4 reads as 0.6 normalized.
  const float lo = std::min(_min, _max), hi = std::max(_min, _max);
  value = std::clamp(value, lo, hi);
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  value = Clamp(value);
  // Compared after clamping, so asking for 12 on a slider already at its maximum of 10 raises
  // nothing. It also ends the loop when a listener sets the same value again.
  if (value == _value) return;
  _value = value;
  UpdateVisuals();
  if (notify) OnValueChanged.Raise(value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return _max == _min ? 0 : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float value) { SetValue(_min + (_max - _min) * std::clamp(value, 0.f, 1.f)); }

void Slider::SetRange(float min, float max) {
  _min = min;
  _max = max;
  Set(_value, true);
  // Needed even when the value stays: 5 moves from halfway to a quarter when the range grows from
  // 0..10 to 0..20, and Set returns early then.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  const float n = NormalizedValue();
  if (Object* fill = Fill()) {
    glm::vec2 lo = fill->RectSettings().anchorMin, hi = fill->RectSettings().anchorMax;
    // Reversed directions grow from the far end: at n = 0.25 the fill spans 0.75 to 1 and the
    // handle sits at 0.75. The other axis keeps its anchors.
    lo[axis] = reversed ? 1 - n : 0;
    hi[axis] = reversed ? 1 : n;
    // OnRectChanged calls this method as well, so anchors that already fit are not written again.
    if (lo != fill->RectSettings().anchorMin || hi != fill->RectSettings().anchorMax) fill->SetAnchors(lo, hi);
  }
  if (Object* handle = Handle()) {
    glm::vec2 lo = handle->RectSettings().anchorMin, hi = handle->RectSettings().anchorMax;
    lo[axis] = hi[axis] = reversed ? 1 - n : n;
    if (lo != handle->RectSettings().anchorMin || hi != handle->RectSettings().anchorMax) handle->SetAnchors(lo, hi);
  }
}

void Slider::FromPointer(const PointerEventData& data) {
  if (!Interactable()) return;
  // The handle travels across its parent's rectangle (the slider's own when it has no handle or fill).
  Object* track = &GetObject();
  if (Object* handle = Handle(); handle && handle->Parent())
    track = handle->Parent();
  else if (Object* fill = Fill(); fill && fill->Parent())
    track = fill->Parent();
  const glm::vec2 local = track->WorldToLocal().Apply(data.worldPosition);
  const Rect r = track->LocalRect();
  const int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  if (r.Size()[axis] <= 0) return;
  // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  // Past the ends the clamp holds the value at its limit.
  float n = std::clamp((local[axis] - r.min[axis]) / r.Size()[axis], 0.f, 1.f);
  SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) { FromPointer(data); }

// Dragging a slider starts at once: a slider inside a scroll view keeps the finger.
void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) { FromPointer(data); }

}  // namespace bw

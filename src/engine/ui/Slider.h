// Slider: a value between a minimum and a maximum, shown by a fill and a handle and set by pressing or dragging.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"

namespace bw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
BW_ENUM_NAMES(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
 public:
  void Describe(Fields& fields) override;

  float Value() const { return _value; }
  // Clamps (and rounds with whole numbers), updates the visuals and raises OnValueChanged when it changed.
  void SetValue(float value);
  // Without the event.
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);
  void SetDirection(SliderDirection direction);
  bool Interactable() const;
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // The rectangles it drives: the fill stretches from the start to the value, the handle sits at the value.
  void SetFill(Object* fill);
  void SetHandle(Object* handle);
  Event<float> OnValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnRectChanged() override { UpdateVisuals(); }

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void FromPointer(const PointerEventData& data);
  Object* Fill() const;
  Object* Handle() const;

  std::string _fillPath, _handlePath;
  ::bw::Handle<Object> _fill, _handle;
  SliderDirection _direction = SliderDirection::LeftToRight;
  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
  bool _interactable = true;
};

}  // namespace bw

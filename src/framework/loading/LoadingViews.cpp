// The loading view's slider and status line.
#include "framework/loading/LoadingViews.h"

#include "engine/text/LocalizedText.h"
#include "engine/ui/Slider.h"

namespace bw {

BW_COMPONENT(LoadingSliderView, "LoadingSliderView");
BW_COMPONENT(LoadingTextView, "LoadingTextView");

void LoadingSliderView::Describe(Fields& fields) { fields.Required("_slider", _slider); }

void LoadingSliderView::SetMaxValue(float max) {
  _max = max;
  Show();
}

void LoadingSliderView::SetValue(float value) {
  _value = value;
  Show();
}

void LoadingSliderView::Show() {
  Slider* slider = _slider.Get();
  if (!slider) return;
  // An empty list has nothing to count: it shows as done rather than as a bar that never moves.
  if (_max <= 0) {
    slider->SetRange(0, 1);
    slider->SetValueWithoutNotify(1);
    return;
  }
  slider->SetRange(0, _max);
  slider->SetValueWithoutNotify(_value);
}

void LoadingTextView::Describe(Fields& fields) { fields.Required("_text", _text); }

void LoadingTextView::SetTerm(const std::string& term) {
  if (auto* text = _text.Get()) text->SetTerm(term);
}

void LoadingTextView::SetParameter(const std::string& name, const std::string& value) {
  if (auto* text = _text.Get()) text->SetParameter(name, value);
}

}  // namespace bw

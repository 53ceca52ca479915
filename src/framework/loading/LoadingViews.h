// What the loading view draws: the bar as a slider's fill and the status line as a localised text.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/loading/LoadingProgress.h"

namespace bw {

class Slider;
class LocalizedText;

class LoadingSliderView : public Component, public ILoadingBarView {
 public:
  void Describe(Fields& fields) override;
  void SetMaxValue(float max) override;
  void SetValue(float value) override;

 private:
  void Show();
  Ref<Slider> _slider;
  float _max = 1, _value = 0;
};

class LoadingTextView : public Component, public ILoadingTextView {
 public:
  void Describe(Fields& fields) override;
  void SetTerm(const std::string& term) override;
  void SetParameter(const std::string& name, const std::string& value) override;

 private:
  Ref<LocalizedText> _text;
};

}  // namespace bw

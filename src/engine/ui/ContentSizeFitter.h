// ContentSizeFitter: sizes its own rectangle to what its content asks for (a layout group's children, a text).
#pragma once
#include "engine/ui/Layouts.h"

namespace bw {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
BW_ENUM_NAMES(FitMode, "Unconstrained", "MinSize", "PreferredSize")

class ContentSizeFitter : public LayoutController {
 public:
  void Describe(Fields& fields) override {
    fields("horizontalFit", _fit[0]);
    fields("verticalFit", _fit[1]);
  }
  void SetFit(FitMode horizontal, FitMode vertical);
  void SetLayout(int axis) override;

 private:
  FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace bw

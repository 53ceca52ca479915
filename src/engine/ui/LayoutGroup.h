// LayoutGroup: the base of layouts that place their children inside padding, aligned within the rectangle.
#pragma once
#include "engine/ui/Layouts.h"

namespace bw {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
BW_ENUM_NAMES(Alignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
              "LowerLeft", "LowerCenter", "LowerRight")

struct Padding : Describable {
  float left = 0, right = 0, top = 0, bottom = 0;
  Padding() = default;
  Padding(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
  void Describe(Fields& fields) override {
    fields("left", left);
    fields("right", right);
    fields("top", top);
    fields("bottom", bottom);
  }
  float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
  float Start(int axis) const { return axis == 0 ? left : top; }
};

class LayoutGroup : public LayoutController, public ILayoutElement {
 public:
  void Describe(Fields& fields) override;
  const Padding& GetPadding() const { return _padding; }
  void SetPadding(const Padding& padding);
  Alignment ChildAlignment() const { return _alignment; }
  void SetChildAlignment(Alignment alignment);

  float MinSize(int axis) const override { return Sizes(axis).min; }
  float PreferredSize(int axis) const override { return Sizes(axis).preferred; }
  float FlexibleSize(int axis) const override { return Sizes(axis).flexible; }

 protected:
  struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  // What the children need along an axis, padding included.
  virtual AxisSizes Sizes(int axis) const = 0;
  // 0, 0.5 or 1: where the alignment puts spare room on this axis (y counts from the top).
  float AlignmentOn(int axis) const;
  // Where content of this size starts on the axis, from the left or top edge.
  float StartOffset(int axis, float contentSize) const;
  void Changed();

  Padding _padding;
  Alignment _alignment = Alignment::UpperLeft;
};

}  // namespace bw

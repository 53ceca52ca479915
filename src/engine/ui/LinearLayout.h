// LinearLayout: children in a row (HorizontalLayout) or a column (VerticalLayout), with spacing, optional
// control of their sizes and expansion into spare room.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace bw {

class LinearLayout : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  // Whether the layout sets the children's width (x) and height (y), or only places them.
  void SetChildControl(bool width, bool height);
  // Whether children share spare room as if they were flexible.
  void SetChildForceExpand(bool width, bool height);
  void SetReverse(bool reverse);
  void SetLayout(int axis) override;

 protected:
  explicit LinearLayout(int mainAxis) : _main(mainAxis) {}
  AxisSizes Sizes(int axis) const override;

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes Child(const Object& child, int axis) const;
  int _main;
  float _spacing = 0;
  bool _control[2] = {false, false};
  bool _expand[2] = {true, true};
  bool _reverse = false;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(1) {}
};

}  // namespace bw

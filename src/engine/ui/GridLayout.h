// GridLayout: children in cells of one size, filled row by row (or column by column) from a corner, with the
// number of columns or rows fixed or fitted to the width.
#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace bw {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
BW_ENUM_NAMES(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
BW_ENUM_NAMES(GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
enum class GridAxis { Horizontal, Vertical };
BW_ENUM_NAMES(GridAxis, "Horizontal", "Vertical")

class GridLayout : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;
  void SetCellSize(glm::vec2 size);
  void SetSpacing(glm::vec2 spacing);
  void SetConstraint(GridConstraint constraint, int count = 1);
  void SetStart(GridCorner corner, GridAxis axis);
  void SetFitRows(bool fit);
  void SetLayout(int axis) override;

 protected:
  AxisSizes Sizes(int axis) const override;

 private:
  // Columns and rows for this many children in the present rectangle.
  glm::ivec2 Cells(int count) const;
  // The height a cell takes: the authored one, or with _fitRows the share of the rectangle's height that the rows
  // in use leave, so a grid holding fewer rows than it has room for shows no empty band.
  float CellHeight(int rows) const;
  glm::vec2 _cellSize{100, 100};
  bool _fitRows = false;
  glm::vec2 _spacing{0, 0};
  GridConstraint _constraint = GridConstraint::Flexible;
  int _count = 2;
  GridCorner _corner = GridCorner::UpperLeft;
  GridAxis _startAxis = GridAxis::Horizontal;
};

}  // namespace bw

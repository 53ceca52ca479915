// GridLayout: cell counts, preferred sizes and cell placement.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace bw {

// Turns a child count into columns and rows, reports the room they take to the layout around it,
// and puts each child in its cell. Sizes works out the width from the child count alone, but a
// flexible grid's height goes through Cells, which reads the present width, so x has to be laid
// out before y. SetLayout maps a child's index to a column and a row and writes one axis per call.
// The setters end in Changed, so the new values take effect at a later layout pass.
BW_COMPONENT(GridLayout, "GridLayout");

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields("cellSize", _cellSize);
  fields("spacing", _spacing);
  fields("constraint", _constraint);
  fields("constraintCount", _count);
  fields("startCorner", _corner);
  fields("startAxis", _startAxis);
  fields("fitRows", _fitRows);
  if (fields.Reading() && _count < 1) fields.Invalid("constraintCount", "must be at least 1");
}

void GridLayout::SetCellSize(glm::vec2 size) {
  _cellSize = size;
  Changed();
}

void GridLayout::SetSpacing(glm::vec2 spacing) {
  _spacing = spacing;
  Changed();
}

void GridLayout::SetConstraint(GridConstraint constraint, int count) {
  _constraint = constraint;
  _count = std::max(1, count);
  Changed();
}

void GridLayout::SetStart(GridCorner corner, GridAxis axis) {
  _corner = corner;
  _startAxis = axis;
  Changed();
}

void GridLayout::SetFitRows(bool fit) {
  _fitRows = fit;
  Changed();
}

namespace {
// Rounds up, for a positive b: 7 children at 3 a line give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

LayoutGroup::AxisSizes GridLayout::Sizes(int axis) const {
  const int n = static_cast<int>(LayoutUtility::LayoutChildren(GetObject()).size());
  int cells = 0;
  if (axis == 0) {
    // A flexible grid asks for a near-square shape: 10 children give ceil(3.16) = 4 columns.
    if (_constraint == GridConstraint::FixedColumnCount)
      cells = _count;
    else if (_constraint == GridConstraint::FixedRowCount)
      cells = n > 0 ? CeilDiv(n, _count) : 0;
    else
      cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  } else {
    if (_constraint == GridConstraint::FixedColumnCount)
      cells = n > 0 ? CeilDiv(n, _count) : 0;
    else if (_constraint == GridConstraint::FixedRowCount)
      cells = _count;
    else
      cells = n > 0 ? CeilDiv(n, Cells(n).x) : 0;
  }
  // Gaps lie only between cells: 3 cells of 100 with spacing 10 and no padding ask for 320.
  const float size = _padding.Along(axis) + static_cast<float>(cells) * _cellSize[axis] +
                     static_cast<float>(std::max(0, cells - 1)) * _spacing[axis];
  return {size, size, 0};
}

float GridLayout::CellHeight(int rows) const {
  if (!_fitRows || rows < 1) return _cellSize.y;
  const float room = GetObject().Size().y - _padding.Along(1) - static_cast<float>(rows - 1) * _spacing.y;
  return room > 0 ? room / static_cast<float>(rows) : _cellSize.y;
}

glm::ivec2 GridLayout::Cells(int count) const {
  const glm::vec2 room = GetObject().Size();
  auto fit = [&](int axis) {
    // The room gets one extra spacing because the last cell has no gap after it: 320 with cells of
    // 100 and spacing 10 gives 330.001 / 110, so 3 fit. The 0.001 keeps rounding error from losing
    // a cell that fits exactly.
    const float step = _cellSize[axis] + _spacing[axis];
    if (step <= 0) return std::max(1, count);
    return std::max(1,
                    static_cast<int>(std::floor((room[axis] - _padding.Along(axis) + _spacing[axis] + 0.001f) / step)));
  };
  if (_constraint == GridConstraint::FixedColumnCount) return {_count, std::max(1, CeilDiv(count, _count))};
  if (_constraint == GridConstraint::FixedRowCount) return {std::max(1, CeilDiv(count, _count)), _count};
  return {fit(0), fit(1)};
}

void GridLayout::SetLayout(int axis) {
  const auto children = LayoutUtility::LayoutChildren(GetObject());
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const glm::ivec2 cells = Cells(n);
  const bool rows = _startAxis == GridAxis::Horizontal;
  const int perLine = std::max(1, rows ? cells.x : cells.y);
  const int lines = CeilDiv(n, perLine);
  // Counts only occupied cells, so alignment and flipping work on the filled block: 2 children in
  // a row with room for 5 are centred as 2 cells.
  glm::ivec2 used = rows ? glm::ivec2(std::min(perLine, n), std::min(cells.y, lines))
                         : glm::ivec2(std::min(cells.x, lines), std::min(perLine, n));
  used = glm::max(used, glm::ivec2(1, 1));
  const float cell = axis == 1 ? CellHeight(used.y) : _cellSize.x;
  const float needed = static_cast<float>(used[axis]) * cell + static_cast<float>(used[axis] - 1) * _spacing[axis];
  const float start = StartOffset(axis, needed);
  const int corner = static_cast<int>(_corner);
  // Relies on the order of GridCorner: odd values start at the right, 2 and 3 at the bottom.
  const bool flip = axis == 0 ? corner % 2 == 1 : corner / 2 == 1;
  for (int i = 0; i < n; ++i) {
    const int column = rows ? i % perLine : i / perLine;
    const int row = rows ? i / perLine : i % perLine;
    int index = axis == 0 ? column : row;
    if (flip) index = used[axis] - 1 - index;
    LayoutUtility::SetChildAlongAxis(*children[i], axis, start + (cell + _spacing[axis]) * static_cast<float>(index),
                                     cell);
  }
}

}  // namespace bw

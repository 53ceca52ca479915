// Rows of a road piece, mirrored on demand.
#include "runner/EndlessRunnerGrid.h"

namespace bw {

// Reads cells by lane and row, giving an empty cell for anything outside the grid.
BW_REGISTER_TYPE(Asset, PieceLevelGrid, "PieceLevelGrid");

// The result is a reference, so a miss needs a string that outlives the call.
const std::string& EndlessRunnerGrid::GetCell(int column, int row) const {
  static const std::string empty;
  if (column < 0 || column >= Width()) return empty;
  const auto& lane = Grid[static_cast<size_t>(column)];
  return row >= 0 && row < static_cast<int>(lane.size()) ? lane[static_cast<size_t>(row)] : empty;
}

void EndlessRunnerGrid::GetRow(int row, std::vector<std::string>& out, bool mirror) const {
  out.resize(static_cast<size_t>(Width()));
  // With three lanes mirrored, output 0 reads lane 2.
  for (int c = 0; c < Width(); ++c) out[static_cast<size_t>(c)] = GetCell(mirror ? Width() - 1 - c : c, row);
}

}  // namespace bw

// The road's pieces: a grid of lanes by rows holding obstacles and items, its asset, and its weighted entry in a
// runner level.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "primitives/holders/Blocks.h"

namespace bw {

// The cell kinds a piece may hold; an empty cell places nothing.
inline constexpr const char* kHazardCell = "Hazard";
inline constexpr const char* kBigHazardCell = "BigHazard";
inline constexpr const char* kCommonItemCell = "CommonItem";
inline constexpr const char* kRareItemCell = "RareItem";

struct EndlessRunnerGrid : Describable {
  void Describe(Fields& f) override {
    f("Grid", Grid);
    f("Mirror", Mirror);
  }
  // Grid[column][row]: a column is a lane, row 0 is laid first.
  std::vector<std::vector<std::string>> Grid;
  bool Mirror = false;

  int Height() const { return Grid.empty() ? 0 : static_cast<int>(Grid[0].size()); }
  int Width() const { return static_cast<int>(Grid.size()); }
  const std::string& GetCell(int column, int row) const;
  // Every column's cell at that row, lanes reversed when mirrored; a short column reads as empty.
  void GetRow(int row, std::vector<std::string>& out) const { GetRow(row, out, Mirror); }
  void GetRow(int row, std::vector<std::string>& out, bool mirror) const;
  bool operator==(const EndlessRunnerGrid& other) const { return Grid == other.Grid && Mirror == other.Mirror; }
};

// A piece as the road lays it: the authored grid, mirrored or not.
struct PickedPiece {
  const EndlessRunnerGrid* grid = nullptr;
  bool mirror = false;
};

class PieceLevelGrid : public Asset {
 public:
  void Describe(Fields& f) override { f("_endlessRunnerGrid", _endlessRunnerGrid); }
  const EndlessRunnerGrid& GetEndlessRunnerGrid() const { return _endlessRunnerGrid; }
  EndlessRunnerGrid _endlessRunnerGrid;
};

struct PieceLevelModel : Describable {
  void Describe(Fields& f) override {
    f.Required("_grid", _grid);
    f.Required("_levelChancesEquation", _levelChancesEquation);
  }
  const PieceLevelGrid* Grid() const { return _grid.Get(); }
  const IEquation& LevelChancesEquation() const { return *_levelChancesEquation; }
  AssetRef<PieceLevelGrid> _grid;
  std::unique_ptr<IEquation> _levelChancesEquation;
};

}  // namespace bw

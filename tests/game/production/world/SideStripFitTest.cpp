// A row beside the HUD's side column: moved only as far as it sticks out of the room it has, and shrunk only when it
// is wider than that room or reaches too high.
#include <gtest/gtest.h>

#include "production/world/SideStripFit.h"

namespace bw {
namespace {

TEST(SideStripFit, TheRowMovesAsLittleAsItMustAndShrinksOnlyWhenTooWide) {
  struct Case {
    const char* what;
    float width, centre, left, right, most;
    float scale, placed;
  } cases[] = {
      {"room to spare: it stays", 8, 0, -5, 5, 1, 1, 0},
      {"sticking out on the right: it moves left by that much", 8, 0, -5, 3, 1, 1, -1},
      {"sticking out on the left: it moves right by that much", 8, -2, -5, 5, 1, 1, -1},
      {"wider than the room: it shrinks into the middle of it", 10, 0, -5, 3, 1, 0.8f, -1},
      {"no room at all: it is left as it is", 10, 0, 3, 3, 1, 1, 0},
      {"held low by what hangs above: shrunk that far, then moved in", 8, 2, -5, 3, 0.5f, 0.5f, 1},
      {"held low, yet still too wide: shrunk into the room", 8, 0, -1, 1, 0.5f, 0.25f, 0},
  };
  for (const Case& c : cases) {
    const SideStripFit::Placement p = SideStripFit::Fit(c.width, c.centre, c.left, c.right, c.most);
    EXPECT_FLOAT_EQ(p.scale, c.scale) << c.what;
    EXPECT_FLOAT_EQ(p.centre, c.placed) << c.what;
  }
}

}  // namespace
}  // namespace bw

// A row beside the HUD's side column: moved only as far as it sticks out of the room it has, and shrunk only when it
// is wider than that room or reaches too high; with a floor under it, it sinks toward the floor before it shrinks.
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

TEST(SideStripFit, WithAFloorTheRowSinksOnlyAsFarAsItsHeadMustAndNeverThroughTheFloor) {
  // A row from 0 to 4 about its origin at 1, between a floor at -2 and a ceiling at 3.
  EXPECT_FLOAT_EQ(SideStripFit::Tallest(0, 4, -2, 3), 1) << "room for its whole height";
  EXPECT_FLOAT_EQ(SideStripFit::Tallest(0, 4, -1, 1), 0.5f) << "half its height of room";
  EXPECT_FLOAT_EQ(SideStripFit::Tallest(0, 4, 1, 1), 0) << "no room";
  struct Case {
    const char* what;
    float scale, floor, ceiling;
    float sink;
  } cases[] = {
      {"its head under the ceiling: it stays", 1, -2, 5, 0},
      {"its head over the ceiling: it sinks by that much", 1, -2, 3, -1},
      {"shrunk about its origin, its head under: it stays", 0.5f, -2, 3, 0},
      {"the floor stops it before the head is under", 1, -0.5f, 3, -0.5f},
      {"a floor over its foot: it is not lifted", 1, 0.5f, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(SideStripFit::Sink(c.scale, 1, 0, 4, c.floor, c.ceiling), c.sink) << c.what;
}

}  // namespace
}  // namespace bw

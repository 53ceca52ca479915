// The HUD column's side: it crosses to the other side of the screen only when that side covers less of the boards,
// counting their buttons as weightier than their panels.
#include <gtest/gtest.h>

#include "production/world/SideColumnPlacer.h"

namespace bw {
namespace {

TEST(SideColumnPlacer, TheColumnCrossesOnlyToASideThatCoversLessOfTheBoards) {
  const Rect view{{-5.6f, -10}, {5.6f, 10}};
  const Rect right{{4, 2}, {5.4f, 4}}, left{{-5.4f, 2}, {-4, 4}};
  const Rect bayBoard{{-0.5f, 0}, {5.5f, 8}};        // a right-hand board level with the column
  const Rect kitchenBoard{{-5.5f, -12}, {0.5f, 3}};  // a left-hand one reaching its lower half
  const Rect farBoard{{-5.5f, -20}, {0.5f, -12}};    // one scrolled well below it
  const Rect grazing{{-0.5f, 3.5f}, {5.5f, 12}};     // a right-hand board whose foot reaches into its top
  const Rect buyButton{{3, 3.6f}, {5.2f, 4.4f}};     // that board's buy button, at its foot
  struct Case {
    const char* what;
    Rect column;
    bool onRight;
    std::vector<Rect> boards;
    bool right;
    std::vector<Rect> buttons = {};
  } cases[] = {
      {"a board under it on the right sends it left", right, true, {bayBoard}, false},
      {"a board under it on the left sends it right", left, false, {kitchenBoard}, true},
      {"nothing under it: it stays", right, true, {farBoard}, true},
      {"no boards at all: it stays", left, false, {}, false},
      {"both sides covered, the left less: it crosses", right, true, {bayBoard, kitchenBoard}, false},
      {"both sides covered, its own less: it stays", left, false, {bayBoard, kitchenBoard}, false},
      // The bay board's foot grazes the column on the right, over its buy button; the kitchen board on the left
      // reaches further in, but with no button there.
      {"a board's button weighs more than its bare panel", right, true, {grazing, kitchenBoard}, false, {buyButton}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SideColumnPlacer::PickRight(c.column, c.onRight, view, c.boards, c.buttons), c.right) << c.what;
}

}  // namespace
}  // namespace bw

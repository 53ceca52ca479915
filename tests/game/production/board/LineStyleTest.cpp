// Line looks: content levels repeat past the last look, and an inactive item always shows the closed box.
#include <gtest/gtest.h>

#include "production/board/RestaurantsStylesheet.h"

namespace bw {
namespace {

TEST(LineStyle, ContentLevelsRepeatPastTheLastLook) {
  MergeableGeneratorStyle style;
  style._itemKeys = {"A", "B", "C", "D"};
  style._inactiveItemKey = "Box";
  struct Case {
    int level, content, repeat;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{4, 4, 0}, Case{5, 1, 1}, Case{8, 4, 1}, Case{9, 1, 2}, Case{0, 0, 0}}) {
    EXPECT_EQ(style.GetContentLevel(c.level), c.content) << c.level;
    EXPECT_EQ(style.GetContentRepeatLevel(c.level), c.repeat) << c.level;
  }
  EXPECT_EQ(style.ItemKey(6, true), "B");
  EXPECT_EQ(style.ItemKey(6, false), "Box");
  EXPECT_EQ(style.ItemKey(0, true), "");
}

}  // namespace
}  // namespace bw

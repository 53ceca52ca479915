// Carrier paths and income texts: shares of a path's length, positions along it, and the multiplier's tag.
#include <gtest/gtest.h>

#include <cmath>

#include "production/world/CarriersView.h"
#include "production/world/MergeableGeneratorIncomeEffectView.h"

namespace bw {
namespace {

TEST(CarrierPath, SharesOfLengthSkipInvisibleWaypointsAndSurviveEmptyPaths) {
  const std::vector<glm::vec2> path{{0, 0}, {3, 4}, {3, 10}};
  auto shares = CarriersView::Proportions(path, {false, false, false});
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_FLOAT_EQ(shares[1], 5.f / 11.f);
  EXPECT_FLOAT_EQ(shares[2], 1.f);
  shares = CarriersView::Proportions(path, {false, true, false});
  EXPECT_FLOAT_EQ(shares[1], 0.f);
  EXPECT_FLOAT_EQ(shares[2], 1.f);
  // A path of no length, and a single waypoint, keep every share at 0 instead of dividing by nothing.
  for (auto& flat : {CarriersView::Proportions({{1, 1}, {1, 1}}, {}), CarriersView::Proportions({{2, 2}}, {})})
    for (float share : flat) EXPECT_EQ(share, 0.f);
}

TEST(CarrierPath, PositionAlongThePath) {
  const std::vector<glm::vec2> path{{0, 0}, {3, 4}, {3, 10}};
  const auto shares = CarriersView::Proportions(path, {});
  size_t reached = 9;
  glm::vec2 at = CarriersView::OnPath(path, shares, 0.5f, &reached);
  EXPECT_EQ(reached, 1u);
  EXPECT_NEAR(at.x, 3, 1e-5);
  EXPECT_NEAR(at.y, 4 + 6 * (0.5 - 5.0 / 11) / (6.0 / 11), 1e-4);
  // The end of the path, and a path whose shares are all 0, give a waypoint and never NaN.
  at = CarriersView::OnPath(path, shares, 1.f, &reached);
  EXPECT_EQ(reached, 2u);
  EXPECT_FLOAT_EQ(at.y, 10);
  const std::vector<glm::vec2> still{{1, 1}, {1, 1}};
  at = CarriersView::OnPath(still, CarriersView::Proportions(still, {}), 0.3f, nullptr);
  EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
}

TEST(CarrierPath, CarriersShareTheStationsOutBeforeDoublingUp) {
  const std::vector<glm::vec2> stoves{{1.5f, 0}, {3.15f, 0}, {4.8f, 0}};
  const glm::vec2 step{0.4f, 0};
  struct Case {
    size_t index;
    glm::vec2 expected;
  };
  // The first three cooks take a stove each; the fourth goes back to the first stove, a step aside.
  for (const Case& c : {Case{0, {0, 0}}, Case{1, {1.65f, 0}}, Case{2, {3.3f, 0}}, Case{3, {0.4f, 0}},
                        Case{5, {3.7f, 0}}, Case{11, {4.5f, 0}}}) {
    const glm::vec2 at = CarriersView::SpreadOffset(c.index, stoves, step);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5) << c.index;
    EXPECT_NEAR(at.y, c.expected.y, 1e-5) << c.index;
  }
  // Without stations each slot's carrier stands a step further on, as on the road's lanes.
  EXPECT_EQ(CarriersView::SpreadOffset(3, {}, {0, 1}), glm::vec2(0, 3));
}

TEST(IncomeText, MultiplierTagOnlyWhenNotOne) {
  const Color orange = Color::Hex("#ffb52e");
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::Format("12", 1, orange), "12");
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::Format("12", 2, orange), "12<color=#ffb52e> x2");
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::Format("12", 1.5, orange), "12<color=#ffb52e> x2");
}

}  // namespace
}  // namespace bw

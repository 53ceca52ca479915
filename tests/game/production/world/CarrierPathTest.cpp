// Carrier paths and income texts: shares of a path's length, positions along it, and the multiplier's tag.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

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

TEST(CarrierPath, CarriersThatShareAPlaceStandInStaggeredRows) {
  const glm::vec2 step{1.25f, 0}, row{0, -0.75f};
  struct Case {
    size_t index;
    std::vector<glm::vec2> stations;
    glm::vec2 expected;
  };
  const std::vector<glm::vec2> stoves{{1.5f, 0}, {3.15f, 0}};
  // Rows of three: the second row half a step aside and a row step on; the third back in line.
  for (const Case& c : {Case{2, {}, {2.5f, 0}}, Case{3, {}, {0.625f, -0.75f}}, Case{5, {}, {3.125f, -0.75f}},
                        Case{6, {}, {0, -1.5f}}, Case{11, {}, {3.125f, -2.25f}},
                        // Round the two stoves first, then each stove's own rows.
                        Case{1, stoves, {1.65f, 0}}, Case{4, stoves, {2.5f, 0}}, Case{7, stoves, {2.275f, -0.75f}}}) {
    const glm::vec2 at = CarriersView::SpreadOffset(c.index, c.stations, step, row, 3);
    EXPECT_NEAR(at.x, c.expected.x, 1e-5) << c.index << " of " << c.stations.size();
    EXPECT_NEAR(at.y, c.expected.y, 1e-5) << c.index << " of " << c.stations.size();
  }
  // No two of twelve stand closer than the row step, so none hides another.
  for (size_t a = 0; a < 12; ++a)
    for (size_t b = a + 1; b < 12; ++b)
      EXPECT_GE(glm::length(CarriersView::SpreadOffset(a, {}, step, row, 4) -
                            CarriersView::SpreadOffset(b, {}, step, row, 4)),
                0.75f - 1e-5)
          << a << " and " << b;
}

TEST(IncomeText, DropsStartAStaggerStepOnInTurn) {
  const glm::vec3 spawn{0, 1, 0}, step{0, 0.5f, 0};
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::SpawnOffset(0, spawn, step, 3), spawn);
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::SpawnOffset(2, spawn, step, 3), glm::vec3(0, 2, 0));
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::SpawnOffset(3, spawn, step, 3), spawn);
  // One step, or none set, keeps every drop on the spawn point.
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::SpawnOffset(5, spawn, step, 1), spawn);
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::SpawnOffset(5, spawn, step, 0), spawn);
}

TEST(IncomeText, MultiplierTagOnlyWhenNotOne) {
  const Color orange = Color::Hex("#ffb52e");
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::Format("12", 1, orange), "12");
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::Format("12", 2, orange), "12<color=#ffb52e> x2");
  EXPECT_EQ(MergeableGeneratorIncomeEffectView::Format("12", 1.5, orange), "12<color=#ffb52e> x2");
}

}  // namespace
}  // namespace bw

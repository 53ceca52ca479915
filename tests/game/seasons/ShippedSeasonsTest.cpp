// The shipped seasons: every date of a year, leap day included, falls in exactly one season, and each season
// keeps the rules its module checks at start-up.
#include <gtest/gtest.h>

#include "game/presentation/PresentationFixture.h"
#include "seasons/domain/SeasonEventsModule.h"

namespace bw::test {
namespace {

TEST(ShippedSeasonsTest, EveryDateOfTheYearHasOneSeason) {
  PresentationWorld world;
  ShippedContent content(*world.engine);
  auto* settings = content.assets.LoadNow<SeasonEventsSettings>("SeasonEventsSettings");
  ASSERT_NE(settings, nullptr);
  const auto seasons = settings->SeasonEventAssets();
  ASSERT_GE(seasons.size(), 2u);
  for (auto& season : seasons) EXPECT_EQ(season.Get()->Problem(), "") << season.Get()->Key();
  for (int year : {2026, 2028}) {
    const DateTicks first = DateTicks::FromFields(year, 1, 1);
    const int days = year == 2028 ? 366 : 365;
    for (int day = 0; day < days; ++day) {
      for (int64_t at : {int64_t{0}, DateTicks::kPerDay / 2, DateTicks::kPerDay - DateTicks::kPerSecond * 2}) {
        const DateTicks now{first.ticks + day * DateTicks::kPerDay + at};
        int holding = 0;
        for (auto& season : seasons) holding += season.Get()->GetAnnualDateRange().InsideRange(now) ? 1 : 0;
        EXPECT_EQ(holding, 1) << now.ToString();
      }
    }
  }
}

}  // namespace
}  // namespace bw::test

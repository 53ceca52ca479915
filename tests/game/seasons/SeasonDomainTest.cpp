// The season's rules without the module: the weekday calendar, levels and claims, skipping a tier, event-game
// energy, and which season runs and comes next.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/seasons/SeasonsFixture.h"

namespace bw::test {
namespace {

// The first argument is ownership. With false the calendar has to count weekdays, while the owned
// pass built further down skips the count.
SeasonPass NoPass() { return SeasonPass(false, nullptr, nullptr); }

// The begin itself grants its own weekday's share, and each day started after it adds the share of
// the day that follows. Monday 10:00 is part of one day past the begin, so it counts 1 + 2 = 3.
TEST(WeekDaySeasonCalendarTest, CountsTheWeekdaysAfterTheBegin) {
  WeekDaySeasonCalendarModel model;
  // Weekdays that unlock nothing still get an explicit zero, because a table with entries missing
  // is reported by Problem(), as the end of this test shows.
  for (const char* day : WeekDaySeasonCalendarModel::kWeekdays) model._tiersUnlockedPerDayOfWeek[day] = 0;
  model._tiersUnlockedPerDayOfWeek["Monday"] = 1;
  model._tiersUnlockedPerDayOfWeek["Tuesday"] = 2;
  model._tiersUnlockedPerDayOfWeek["Wednesday"] = 3;
  ASSERT_EQ(model.Problem(), "");
  auto calendar = model.Create();
  const auto pass = NoPass();
  const DateTicks monday = Date(2026, 3, 2);  // a Monday at midnight
  struct Case {
    DateTicks now;
    int tiers;
  } cases[] = {
      {Date(2026, 2, 20), 1},                      // before the begin
      {monday, 1},                                 // at the begin
      {DateTicks{monday.ticks + 1}, 1 + 2},        // a tick later: Tuesday's share
      {Date(2026, 3, 2, 10), 3},                   // Monday morning
      {Date(2026, 3, 3), 3},                       // Tuesday midnight exactly
      {DateTicks{Date(2026, 3, 3).ticks + 1}, 6},  // and a tick after: Wednesday's
      {Date(2026, 3, 9, 12), 1 + 6 + 2},           // a week and a half: every weekday once, then Tuesday
  };
  // GetUnlockedTiers takes both dates as arguments, so one calendar can serve every case in any
  // order. The limit of 30 is far above the largest count here, 9, and never cuts a result.
  for (auto& c : cases) EXPECT_EQ(calendar->GetUnlockedTiers(monday, c.now, 30, pass), c.tiers) << c.now.ToString();

  SeasonPass owned(true, nullptr, nullptr);
  // An owned pass returns the full limit even at the begin, where the weekday count would give 1.
  EXPECT_EQ(calendar->GetUnlockedTiers(monday, monday, 30, owned), 30);
  // The limit caps the count. 59 days after the begin make 8 full weeks of 6 plus Tuesday,
  // Wednesday and Thursday: 1 + 48 + 5 = 54, cut to 30.
  EXPECT_EQ(calendar->UpdateUnlockedTiers(monday, Date(2026, 4, 30), 30, pass), 30);  // a recount of far more
  EXPECT_EQ(calendar->UnlockedTiers(), 30);

  // A second calendar is needed because the first already stands at its limit of 30 and could not
  // show a rise.
  auto fresh = model.Create();
  int raised = 0;
  fresh->OnUnlockNewTiers.Subscribe([&](int) { ++raised; });
  // 25 hours after the begin reach into the second day, so the count is 1 + 2 + 3 = 6. The event
  // fires once for the whole jump, not once per tier.
  fresh->UpdateUnlockedTiers(monday, Date(2026, 3, 3, 1), 30, pass);
  EXPECT_EQ(raised, 1);
  // An hour after the begin counts only 3 tiers, fewer than the 6 already unlocked. The stored
  // count may not fall, so the update throws and leaves it at 6.
  EXPECT_THROW(fresh->UpdateUnlockedTiers(monday, Date(2026, 3, 2, 1), 30, pass), std::logic_error);
  EXPECT_EQ(fresh->UnlockedTiers(), 6);

  // The wait runs to the next midnight, here twelve hours.
  EXPECT_EQ(calendar->GetTimeToNextUnlock(Date(2026, 3, 2, 12)), 43200.f);
  // Half a second before midnight gives 0, as the wait is cut to whole seconds.
  EXPECT_EQ(calendar->GetTimeToNextUnlock(DateTicks{Date(2026, 3, 2, 23, 59, 59).ticks + 5'000'000}), 0.f);
  // Exactly at midnight the wait is a full day rather than zero.
  EXPECT_EQ(calendar->GetTimeToNextUnlock(monday), 86400.f);

  model._tiersUnlockedPerDayOfWeek = {};
  model._tiersUnlockedPerDayOfWeek["Monday"] = 1;
  EXPECT_NE(model.Problem(), "");
}

// The fixture owns the season model, and the tests create seasons from it at the fixture's clock.
// Changing now has no effect on a season by itself: the new date must be handed over through
// UpdateDate or Tick.
struct SeasonDomainTest : SeasonsFixture {
  std::unique_ptr<ScriptableSeasonEventModel> model =
      MakeSeason("Spring", 3, 1, 4, 1, coins, gems, passProduct, purchases);
  SeasonDomainTest() { LoadEconomy(); }
  SeasonProgress& Progress(SeasonEvent& s) { return s.GetSeasonProgress(); }
  // Experience for whole levels of the table (10 a level).
  static double Levels(int n) { return 10.0 * n; }
};

// Two limits decide which tiers are open: the level reached and the number of tiers the calendar
// has unlocked. The available count is the smaller of the two, so either one can hold the other
// back.
TEST_F(SeasonDomainTest, AFreshSeasonHighlightsOnlyTierZeroAndLevelsUnlockAsTheCalendarAllows) {
  auto season = model->Create(now);  // Monday morning of a season begun on Sunday: Monday's and Tuesday's tiers
  season->Initialize(now);
  auto& progress = Progress(*season);
  EXPECT_EQ(season->SeasonRewardTierUnlockCalendar().UnlockedTiers(), 3);
  // The calendar has opened three tiers, but a fresh season is at level 1, so only one is
  // available.
  EXPECT_EQ(progress.AvailableTiers(), 1);
  for (auto& tier : season->SeasonRewardTiers()) {
    EXPECT_EQ(tier->Highlighted(), tier->Id() == 0);
    EXPECT_FALSE(tier->FreeReward().Claimed());
  }
  EXPECT_TRUE(season->SeasonRewardTiers()[0]->FreeReward().Hightlighted());

  int levelUps = 0, made = 0;
  std::vector<double> gains;
  progress.OnLevelUp.Subscribe([&] { ++levelUps; });
  progress.OnTiersMadeAvailable.Subscribe([&] { ++made; });
  progress.OnGainSeasonProgress.Subscribe([&](double a) { gains.push_back(a); });
  // 35 experience at 10 a level is three levels and 5 over, so level 1 becomes 4. The calendar
  // holds the available tiers at 3.
  progress.AddSeasonProgress(Levels(3) + 5);  // level 4, ahead of the three unlocked tiers
  EXPECT_EQ(progress.Level(), 4);
  EXPECT_EQ(progress.AvailableTiers(), 3);
  // One gain that crosses three levels raises the level event once, and the tiers event once as
  // well.
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(gains, std::vector<double>{35});
  EXPECT_TRUE(season->SeasonRewardTiers()[2]->Highlighted());
  EXPECT_FALSE(season->SeasonRewardTiers()[3]->Highlighted());

  int unlocked = 0;
  season->OnUnlockSeasonRewardTier.Subscribe([&](int n) { unlocked += n; });
  now = Date(2026, 3, 4, 9);  // two more weekdays
  season->UpdateDate(now);
  EXPECT_EQ(unlocked, 2);
  // Five tiers are unlocked now, so the level of 4 has become the limit.
  EXPECT_EQ(progress.AvailableTiers(), 4);
  EXPECT_TRUE(season->SeasonRewardTiers()[3]->FreeReward().Hightlighted());

  progress.AddSeasonProgress(Levels(1) + 2);  // level 5: the next gain is clamped to what the last level misses
  gains.clear();
  // The total stands at 35 + 12 = 47 and the table ends at 50, so only 3 of the 1000 are credited,
  // and the event reports those 3.
  progress.AddSeasonProgress(1000);
  EXPECT_TRUE(progress.MaxLevel());
  EXPECT_EQ(gains, std::vector<double>{3});
  EXPECT_EQ(progress.TotalExperience(), Levels(5));
  gains.clear();
  progress.AddSeasonProgress(10);
  // At the top level a further gain raises no event at all, not even one with zero.
  EXPECT_TRUE(gains.empty());
}

// The free and the premium reward of a tier keep separate claims. A refused claim returns false
// and pays nothing, which the coin totals of 100 and then 1100 confirm.
TEST_F(SeasonDomainTest, PremiumRewardsWaitForThePassAndNothingIsClaimedTwice) {
  auto season = model->Create(now);
  season->Initialize(now);
  auto& tier = *season->SeasonRewardTiers()[0];
  EXPECT_FALSE(tier.PremiumReward().CanClaim());
  EXPECT_FALSE(tier.PremiumReward().Claim());
  EXPECT_TRUE(tier.FreeReward().Claim());
  EXPECT_FALSE(tier.FreeReward().Claim());
  // A claim's payment shows in Value() only after Sync, so the balance is synced before each
  // check.
  coins.Sync();
  EXPECT_EQ(coins.Value(), 100);
  season->GetSeasonPass().Obtain();
  EXPECT_TRUE(tier.PremiumReward().Claim());
  coins.Sync();
  EXPECT_EQ(coins.Value(), 1100);
  // The pass unlocks every tier on the next date update.
  season->UpdateDate(now);
  // The clock has not moved since Initialize, so the rise from three tiers to all six comes from
  // the pass alone.
  EXPECT_EQ(season->SeasonRewardTierUnlockCalendar().UnlockedTiers(), 6);
  EXPECT_THROW(SeasonReward(nullptr, true, true), std::invalid_argument);
}

// A skip needs three things: a level below the unlocked tiers, enough gems, and a season still
// running. Each purchase raises the level by one.
TEST_F(SeasonDomainTest, SkipTierFollowsTheLevelTheCalendarAndTheCommittedBalance) {
  auto season = model->Create(now);  // three tiers unlocked
  season->Initialize(now);
  auto& skip = season->GetSkipTier();
  auto& progress = Progress(*season);
  EXPECT_EQ(skip.CurrentCost(), 20);
  EXPECT_TRUE(skip.CanSkipTier());
  EXPECT_FALSE(skip.CanAfford());
  EXPECT_FALSE(skip.Purchase());

  // A scene change drops the currency's listeners while the season lives on: the balance is read afresh.
  gems.OnChange.Clear();
  Give(gems, 45);
  EXPECT_TRUE(skip.CanAfford());
  int bought = 0;
  skip.OnPurchase.Subscribe([&] { ++bought; });
  EXPECT_TRUE(skip.Purchase());
  // The second purchase checks the committed balance, so the first payment is synced before it.
  // The sums are 45 - 20 = 25, then 25 - 20 = 5.
  gems.Sync();
  EXPECT_TRUE(skip.Purchase());
  gems.Sync();
  EXPECT_EQ(gems.Value(), 5);
  EXPECT_EQ(progress.Level(), 3);
  EXPECT_EQ(bought, 2);
  // Level 3 of 3 unlocked: nothing more to buy until the calendar opens a tier.
  EXPECT_FALSE(skip.CanSkipTier());
  // With 105 gems the price is no longer the obstacle, so the refusal below can only come from the
  // calendar. The unchanged balance shows that a refused purchase costs nothing.
  Give(gems, 100);
  EXPECT_FALSE(skip.Purchase());
  gems.Sync();
  EXPECT_EQ(gems.Value(), 105);

  // Run ahead of the calendar, then an unlock that does not reach the level opens nothing to buy.
  progress.AddSeasonProgress(Levels(2));  // level 5 with 3 unlocked
  EXPECT_TRUE(skip.CurrentTierWillRaiseWhenNewTierUnlocks());
  now = Date(2026, 3, 3, 9);  // 4 unlocked, still below the level
  season->UpdateDate(now);
  // Level 5 is still above the 4 unlocked tiers, so an unlock alone does not make a skip possible.
  EXPECT_FALSE(skip.CanSkipTier());
  EXPECT_FALSE(skip.Purchase());

  int priceChanges = 0;
  skip.OnCurrentPriceChange.Subscribe([&] { ++priceChanges; });
  season->GetSeasonPass().Obtain();
  // Owning the pass halves the price from 20 to 10 at once, without a date update, and listeners
  // hear of it one time.
  EXPECT_EQ(skip.CurrentCost(), 10);
  EXPECT_EQ(priceChanges, 1);
}

TEST_F(SeasonDomainTest, ASeasonRestoredAtItsTopLevelShowsTheLastPriceAndSellsNothing) {
  SeasonEventStateData state;
  state.currentEventKey = "Spring";
  // 50 experience is the end of the table, which puts the restored season at level 6 of 6.
  state.seasonProgress = Levels(5);
  state.seasonEventPassOwned = true;
  auto season = model->Create(now, state);
  season->Initialize(now);
  EXPECT_TRUE(Progress(*season).MaxLevel());
  EXPECT_EQ(season->GetSkipTier().CurrentCost(), 10);  // the last entry, halved by the pass
  EXPECT_FALSE(season->GetSkipTier().CanSkipTier());
}

// Highlights are already right after Create with a saved state, as this test never calls
// Initialize.
TEST_F(SeasonDomainTest, ARestoredSeasonKeepsItsClaimsAndHighlightsOnlyWhatTheCalendarAllows) {
  SeasonEventStateData state;
  state.currentEventKey = "Spring";
  state.seasonProgress = Levels(5);  // level 6
  // The saved state covers only two of the six tiers. Entries are matched by index, and the tiers
  // without one are still built and highlighted.
  state.rewardTiers.resize(2);
  state.rewardTiers[1].freeRewardState.claimed = true;
  now = Date(2026, 3, 3, 9);  // 4 unlocked
  auto season = model->Create(now, state);
  auto& tiers = season->SeasonRewardTiers();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tiers[static_cast<size_t>(i)]->Highlighted(), i < 4) << i;
  EXPECT_TRUE(tiers[1]->FreeReward().Claimed());
  // Claiming the free reward clears only its own highlight. The premium reward of the same tier
  // stays lit.
  EXPECT_FALSE(tiers[1]->FreeReward().Hightlighted());
  EXPECT_TRUE(tiers[1]->PremiumReward().Hightlighted());
  EXPECT_EQ(Progress(*season).AvailableTiers(), 4);
}

TEST_F(SeasonDomainTest, AClockSetBackLogsOnceKeepsTheCountAndTheFrameGoesOn) {
  // The controller gets raw pointers, so the season models stay owned by the test and must outlive
  // it.
  SeasonEventsController controller({model.get()});
  now = Date(2026, 3, 31, 12);
  controller.Initialize(now);
  auto* season = controller.CurrentEvent();
  ASSERT_NE(season, nullptr);
  const int unlocked = season->SeasonRewardTierUnlockCalendar().UnlockedTiers();
  int ended = 0;
  controller.OnEndEvent.Subscribe([&](SeasonEvent&) { ++ended; });
  std::vector<std::string> warnings;
  // The sink captures a local vector. It is put back before the first ASSERT that follows, since a
  // failing ASSERT returns at once and would leave the log writing to a dead object.
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warn) warnings.push_back(line);
  });
  // Three ticks at the same earlier date give one warning, so the message is not repeated each
  // frame.
  for (int i = 0; i < 3; ++i) controller.Tick(Date(2026, 3, 5));
  Log::SetSink(std::move(previous));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("traveling to the past"), std::string::npos) << warnings[0];
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_EQ(season->SeasonRewardTierUnlockCalendar().UnlockedTiers(), unlocked);
  // The remaining time does follow the earlier clock: from 5 March to the end on 1 April is 27
  // days.
  EXPECT_NEAR(season->RemainingTime(), 27 * 86400.f, 1.f);
  EXPECT_NEAR(season->GetSkipTier().TimeToCanSkipTier(), 86400.f, 1.f);  // the tick went on past the calendar
  controller.Tick(Date(2026, 4, 1));
  EXPECT_EQ(ended, 1);
}

TEST_F(SeasonDomainTest, EnergyRefillsByWholeSecondsAndTheWindowFollowsTheDate) {
  TestEventGameModel gameModel;
  gameModel.key = "Runner";
  gameModel.maxEnergy = 10;
  const DateTicks begin = Date(2026, 3, 10);
  // The saved state holds the last generation time and 4 energy, so refilling is measured from the
  // begin of the window.
  EventGameStateData state(begin.ticks, 4, "Runner", nullptr);
  TestEventGame game(std::make_unique<SimpleGenerator>(0.5, 1), GaugeDouble(0, 10, 4),
                     DateRange(begin, Date(2026, 3, 31)), {}, "Runner", state);
  std::vector<double> gains;
  game.OnGainEnergy.Subscribe([&](double a) { gains.push_back(a); });
  int starts = 0;
  game.OnStart.Subscribe([&](EventGame&) { ++starts; });
  // One tick before the window the game is not started. The begin itself is inside, so the update
  // below starts it.
  game.Initialize(DateTicks{begin.ticks - 1});
  EXPECT_FALSE(game.Started());
  game.UpdateState(begin);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(game.Active());

  game.GenerateEnergy(DateTicks{begin.ticks + 9'000'000}, false);  // 0.9 s: nothing yet
  EXPECT_TRUE(gains.empty());
  // The call at 0.9 s left the generation time alone. Had it moved, only 0.5 s would have passed
  // here and nothing would be gained.
  game.GenerateEnergy(DateTicks{begin.ticks + 14'000'000}, false);  // 1.4 s: one second's worth
  EXPECT_EQ(gains, std::vector<double>{0.5});
  EXPECT_EQ(game.PreviousGenerationTime().ticks, begin.ticks + 14'000'000);  // the 0.4 s is dropped
  EXPECT_EQ(game.Energy().CurrentValue(), 4.5);

  // Spending more than the 4.5 held throws and takes nothing, so callers must check the balance
  // first.
  EXPECT_THROW(game.SpendEnergy(5, false), std::invalid_argument);
  EXPECT_EQ(game.Energy().CurrentValue(), 4.5);
  // A gain past the maximum is cut to 10, which sets up the full tank for the next step.
  game.GainEnergy(100, false);
  EXPECT_EQ(game.Energy().CurrentValue(), 10);
  gains.clear();
  game.GenerateEnergy(DateTicks{begin.ticks + 24'000'000}, false);  // full: zero, and the time still moves
  EXPECT_EQ(gains, std::vector<double>{0});

  // The state was saved under the key Runner, and a game with another key refuses it. A missing
  // generator is accepted, as the next game shows.
  EXPECT_THROW(TestEventGame(nullptr, GaugeDouble(0, 1), {}, {}, "Other", state), std::invalid_argument);
  TestEventGame closed(nullptr, GaugeDouble(0, 1), DateRange(begin, Date(2026, 3, 31)), {}, "Runner", state);
  int ends = 0;
  closed.OnEnd.Subscribe([&](EventGame&) { ++ends; });
  closed.Initialize(Date(2026, 4, 2));  // ended while the game was closed
  EXPECT_FALSE(closed.Active());
  // A game first initialized after its window raises no end event, so listeners hear only of ends
  // that happen while it runs.
  EXPECT_EQ(ends, 0);
}

// The running season is never its own successor while another begin is still ahead. In mid June B
// runs and C is next.
TEST_F(SeasonDomainTest, TheNextSeasonIsTheNearestBeginStillToCome) {
  auto a = MakeSeason("A", 3, 1, 4, 1, coins, gems, passProduct, purchases);
  auto b = MakeSeason("B", 6, 1, 7, 1, coins, gems, passProduct, purchases);
  auto c = MakeSeason("C", 10, 1, 11, 1, coins, gems, passProduct, purchases);
  struct Case {
    DateTicks now;
    const char* current;
    const char* next;
  } cases[] = {
      {Date(2026, 7, 15), nullptr, "C"},  {Date(2026, 6, 15), "B", "C"},
      {Date(2026, 11, 15), nullptr, "A"},  // every begin passed: next year's first
      {Date(2026, 3, 15), "A", "B"},      {Date(2026, 1, 15), nullptr, "A"},
  };
  for (auto& c0 : cases) {
    SeasonEventsController controller({a.get(), b.get(), c.get()});
    controller.Initialize(c0.now);
    EXPECT_EQ(controller.CurrentEvent() ? controller.CurrentEvent()->Key() : std::string(),
              c0.current ? std::string(c0.current) : std::string())
        << c0.now.ToString();
    ASSERT_NE(controller.NextEvent(), nullptr);
    EXPECT_EQ(controller.NextEvent()->Key(), c0.next) << c0.now.ToString();
  }
  SeasonEventsController alone({a.get()});
  alone.Initialize(Date(2026, 3, 15));
  // With a single season the next one is the same season a year later, so NextEvent is not null
  // even while A runs.
  EXPECT_EQ(alone.NextEvent()->Key(), "A");
}

TEST_F(SeasonDomainTest, ASeasonEndsAtItsEndAndTheNextBeginsOnItsDateInARunningGame) {
  auto a = MakeSeason("A", 3, 1, 4, 1, coins, gems, passProduct, purchases);
  auto b = MakeSeason("B", 6, 1, 7, 1, coins, gems, passProduct, purchases);
  auto overlapping = MakeSeason("Late", 3, 10, 4, 1, coins, gems, passProduct, purchases);
  SeasonEventsController controller({a.get(), overlapping.get(), b.get()});
  std::vector<std::string> started, ended;
  controller.OnStartEvent.Subscribe([&](SeasonEvent& s) { started.push_back(s.Key()); });
  controller.OnEndEvent.Subscribe([&](SeasonEvent& s) { ended.push_back(s.Key()); });
  controller.Initialize(Date(2026, 3, 15));
  EXPECT_EQ(started, std::vector<std::string>{"A"});  // the first of two windows holding the date
  // The controller drops its season at the end, so this shared pointer is what keeps it alive for
  // the checks below.
  auto held = controller.SharedCurrentEvent();
  // The end date is exclusive: one tick before 1 April the season still runs, and at midnight it
  // is over.
  controller.Tick(DateTicks{Date(2026, 4, 1).ticks - 1});
  EXPECT_TRUE(ended.empty());
  controller.Tick(Date(2026, 4, 1));
  EXPECT_EQ(ended, std::vector<std::string>{"A"});
  EXPECT_EQ(controller.CurrentEvent(), nullptr);
  // The ended season stays readable for its holder, and sells and enters nothing.
  EXPECT_TRUE(held->Ended());
  EXPECT_EQ(held->SeasonRewardTiers().size(), 6u);
  // With gems in hand, the refusal comes from the ended season and not from the price.
  Give(gems, 100);
  EXPECT_FALSE(held->GetSkipTier().Purchase());
  // No window holds 1 May, so nothing starts. B begins with the tick on its own date, without a
  // new Initialize.
  controller.Tick(Date(2026, 5, 1));
  EXPECT_EQ(started.size(), 1u);
  controller.Tick(Date(2026, 6, 1));
  EXPECT_EQ(started, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace bw::test

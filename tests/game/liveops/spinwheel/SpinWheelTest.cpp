// The wheel's calendar, spins, weights, saves and restores, and what it does with saves and managers that no
// longer fit.
#include <gtest/gtest.h>

#include "ExpectErrors.h"
#include "game/liveops/spinwheel/SpinWheelFixture.h"

using namespace bw;
using namespace bw::test;

namespace {
// Checks the wheel at three depths: the calendar alone on fixed dates, the controller running
// inside its modules, and a controller built directly on save data made by hand. Time moves when a
// test assigns the fixture's date and then runs frames, in which the wheel notices a new period.
// The landed sector is left to chance, so the spin tests check counts, flags and totals that hold
// for whichever sector comes up.
DateTicks D(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTicks::FromFields(y, mo, d, h, mi, s);
}

struct SpinWheelTest : SpinWheelFixture {
  // A spin can land on coins or on tokens, so this sum is added to the coin balance to see that
  // something was paid.
  int AllTokens() {
    int total = 0;
    for (const char* key : {"Ana", "Bo", "Cy"}) total += Get(key).TokenAmount();
    return total;
  }
};

// Only the address matters here: the calendar hands models back and the test compares pointers, so
// no set is ever built.
struct Probe : ISpinWheelSetModel {
  std::unique_ptr<SpinWheelSet> Get() override { return nullptr; }
  void ApplyDefaultModifiers(SpinWheelSet&) override {}
};
}  // namespace

TEST(SpinWheelCalendarTest, PeriodsChangesAndTheTimeToTheNext) {
  Probe sunday, monday, noon;
  SpinWheelDays days;
  for (auto& day : days) day = {&monday, &noon};
  // Day 0 is Sunday; its own morning model shows whether the calendar picks the right weekday.
  days[0] = {&sunday, &noon};
  DayOfWeekHourCalendar calendar(days, {0, 43200});
  // A period includes its start and excludes its end: one second before noon is still period 0,
  // and noon itself is period 1.
  EXPECT_EQ(calendar.GetTimePeriod(D(2026, 3, 2, 11, 59, 59)), 0);
  EXPECT_EQ(calendar.GetTimePeriod(D(2026, 3, 2, 12)), 1);
  EXPECT_EQ(calendar.GetActiveModel(D(2026, 3, 2, 12)), &noon);
  // From 13:00 to midnight is 11 hours, 11 * 3600 = 39600 seconds.
  EXPECT_EQ(calendar.GetTimeToChange(D(2026, 3, 2, 13)), 39600);
  // At exactly a change time the next change is the following one.
  EXPECT_EQ(calendar.GetTimeToChange(D(2026, 3, 2, 0)), 43200);
  // Saturday's last period ends on Sunday at the first change time.
  EXPECT_EQ(calendar.GetNextTimePeriodIndex(D(2026, 3, 7, 20)), std::make_pair(0, 0));
  EXPECT_EQ(calendar.GetActiveModel(D(2026, 3, 8, 1)), &sunday);

  struct Case {
    DateTicks from, to;
    bool change;
  };
  // The third case lands on the same weekday, hour and model a week later and still counts as a
  // change, so comparing period numbers or models alone would not be enough.
  for (const Case& c :
       {Case{D(2026, 3, 2, 23, 59, 59), D(2026, 3, 3), true}, Case{D(2026, 3, 2, 1), D(2026, 3, 2, 11), false},
        Case{D(2026, 3, 2, 10), D(2026, 3, 9, 10), true}, Case{D(2026, 3, 2, 11), D(2026, 3, 2, 12), true}}) {
    ISpinWheelSetModel* set = nullptr;
    EXPECT_EQ(calendar.TryChange(c.from, c.to, set), c.change) << c.from.ToString() << " to " << c.to.ToString();
    // The set is handed out only with a change; otherwise the caller's pointer stays null.
    EXPECT_EQ(set != nullptr, c.change);
  }
}

TEST(SpinWheelCalendarTest, AuthoredDataThatBreaksTheCalendarIsNamed) {
  ScriptableSpinWheelSetModel set;
  DefaultDayOfWeekHourCalendarModel model;
  model._changeTimes = {0, 43200};
  for (const char* day : DefaultDayOfWeekHourCalendarModel::kWeekdays) {
    model._days[day].resize(2);
    // Two sets a day match the two change times, which is the valid state each case below departs
    // from.
    for (auto& ref : model._days[day]) ref.Set(&set);
  }
  EXPECT_EQ(model.Problem(), "");
  model._changeTimes = {3600, 43200};
  EXPECT_EQ(model.Problem(), "the change times must start at 0");
  // This list also has three times for two sets, so the order of the times is checked before the
  // number of sets.
  model._changeTimes = {0, 43200, 40000};
  EXPECT_EQ(model.Problem(), "the change times must ascend");
  // Each day is now one set short; the message names Sunday, the first day of the week.
  model._changeTimes = {0, 40000, 43200};
  EXPECT_EQ(model.Problem(), "Sunday has fewer sets than change times");
}

TEST_F(SpinWheelTest, AFirstStartBuildsTheSetDrawsManagersAndWritesTheFile) {
  Start();
  auto& wheel = Wheel();
  ASSERT_TRUE(wheel.Initialized());
  ASSERT_EQ(wheel.ActiveSet()->Sectors().size(), 8u);
  // Sector ids follow the authored order, which the saved modifiers depend on as they are stored
  // by sector index.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(wheel.ActiveSet()->Sectors()[i]->Pick()->Id(), i);
  EXPECT_TRUE(wheel.ActiveSet()->Sectors()[0]->FirstTimes());
  // Two different managers of the rarity with 3, 4 or 5 tokens each, as key:amount in draw order.
  auto flags = ManagerFlags();
  ASSERT_EQ(flags.size(), 2u);
  // The cast to a reference throws if the sector holds another kind of reward, so a wrong type
  // fails the test here.
  auto& tokens = dynamic_cast<ManagerTokensRewardController&>(*wheel.ActiveSet()->Sectors()[7]->Pick()->Reward());
  ASSERT_EQ(tokens.RewardAmounts.size(), 2u);
  EXPECT_NE(tokens.RewardAmounts[0].Manager(), tokens.RewardAmounts[1].Manager());
  for (size_t i = 0; i < 2; ++i) {
    const int amount = tokens.RewardAmounts[i].Amount();
    EXPECT_TRUE(amount >= 3 && amount <= 5) << amount;
    // The flags are what the save keeps of a draw, so they must name the same managers and amounts
    // as the reward, in the same order.
    EXPECT_EQ(flags[i], tokens.RewardAmounts[i].Manager()->Key() + ":" + std::to_string(amount));
  }
  const auto file = WheelFile();
  EXPECT_NE(file.find("\"_initialized\":true"), std::string::npos) << file;
  EXPECT_NE(file.find("\"currentFreeSpins\":3"), std::string::npos) << file;
  EXPECT_NE(file.find(flags[0]), std::string::npos) << file;
  // Stamped by the engine's clock (a virtual Monday in March), not the machine's.
  const auto at = file.find("\"saveTime\":");
  ASSERT_NE(at, std::string::npos) << file;
  // The searched text is 11 characters long, so the number starts right after it, and stoll stops
  // at the first character that is not a digit.
  const int64_t saved = std::stoll(file.substr(at + 11));
  const int64_t engineNow = DateTicks::FromUnixMilliseconds(clock.UtcMillis()).ticks;
  EXPECT_LE(saved, engineNow);
  // A stamp up to a minute old passes, which leaves room for the time the start took.
  EXPECT_GT(saved, engineNow - 60 * DateTicks::kPerSecond);
}

TEST_F(SpinWheelTest, FreeSpinsPayGoDownAndRefillOnlyInTheNextPeriod) {
  Start();
  auto& wheel = Wheel();
  int refills = 0, changes = 0;
  std::vector<std::string> order;
  // Both handlers write to one list, so their order can be checked as well as their number.
  wheel.OnRefillFreeSpins.Subscribe(*engine, [&] { ++refills, order.push_back("refill"); });
  wheel.OnActiveSetChange.Subscribe(*engine, [&](SpinWheelSet&) { ++changes, order.push_back("set"); });
  const double before = coins.Value() + AllTokens();
  SpinWheelSector* sector = nullptr;
  ASSERT_TRUE(wheel.FreeSpin(sector));
  ASSERT_TRUE(sector);
  // The balance is read only after frames have run, so that the prize has arrived in it.
  Frames(2);
  EXPECT_GT(coins.Value() + AllTokens(), before);
  ASSERT_TRUE(wheel.FreeSpin(sector));
  EXPECT_EQ(wheel.FreeSpins().CurrentValue(), 1);
  EXPECT_NE(WheelFile().find("\"currentFreeSpins\":1"), std::string::npos);

  // One second before noon, so the frames that follow must neither refill the spins nor change the
  // set.
  now = D(2026, 3, 2, 11, 59, 59);
  Frames(10);
  EXPECT_EQ(wheel.FreeSpins().CurrentValue(), 1);
  EXPECT_EQ(changes, 0);
  now = D(2026, 3, 2, 12);
  Frames(10);
  EXPECT_EQ(wheel.FreeSpins().CurrentValue(), 3);
  // The count for the current set starts again at zero, while the total below keeps the two spins
  // of the morning.
  EXPECT_EQ(wheel.TimesSpinnedCurrentSet(), 0);
  // The refill is announced before the new set, so a listener to the set change already finds the
  // full count of free spins.
  EXPECT_EQ(order, (std::vector<std::string>{"refill", "set"}));
  EXPECT_EQ(wheel.TotalSpins(), 2);
  // The afternoon set pays a hundred times more.
  auto& coinsReward = dynamic_cast<CurrencyRewardController&>(*wheel.ActiveSet()->Sectors()[0]->Pick()->Reward());
  EXPECT_EQ(coinsReward.CurrencyValue(), 1000);

  while (wheel.CanUseFreeSpin()) ASSERT_TRUE(wheel.FreeSpin(sector));
  EXPECT_FALSE(wheel.FreeSpin(sector));
  // The refused spin clears the pointer that the last good spin had set, so a caller cannot
  // mistake the old sector for a new prize.
  EXPECT_EQ(sector, nullptr);
}

TEST_F(SpinWheelTest, FirstTimesWeightsServeTheThresholdsSpinsOfEachSet) {
  Start();
  auto& wheel = Wheel();
  tickets.Add(10);
  tickets.Sync();
  SpinWheelSector* sector = nullptr;
  // With a threshold of 2 the flag holds after 0 and 1 spins and drops after the second.
  EXPECT_TRUE(wheel.ActiveSet()->Sectors()[3]->FirstTimes());
  ASSERT_TRUE(wheel.PaidSpin(sector));
  EXPECT_TRUE(wheel.ActiveSet()->Sectors()[3]->FirstTimes());
  ASSERT_TRUE(wheel.PaidSpin(sector));
  EXPECT_FALSE(wheel.ActiveSet()->Sectors()[3]->FirstTimes());
  EXPECT_EQ(wheel.FreeSpins().CurrentValue(), 3);  // paid spins leave the free ones alone
  tickets.Sync();
  // Ten tickets less two spins at one ticket each.
  EXPECT_EQ(tickets.Value(), 8);
  now = D(2026, 3, 3, 0);
  Frames(10);
  // Midnight brings in a new set, and its own count of spins starts from zero.
  EXPECT_TRUE(wheel.ActiveSet()->Sectors()[3]->FirstTimes());
}

TEST_F(SpinWheelTest, APaidSpinWithoutTicketsGrantsNothing) {
  Start();
  const double before = coins.Value();
  SpinWheelSector* sector = nullptr;
  // No tickets were added, so the price cannot be paid: no sector comes out and the spin is not
  // counted.
  EXPECT_FALSE(Wheel().PaidSpin(sector));
  EXPECT_EQ(sector, nullptr);
  Frames(2);
  EXPECT_EQ(coins.Value(), before);
  EXPECT_EQ(Wheel().TotalSpins(), 0);
}

TEST_F(SpinWheelTest, ARestartInTheSamePeriodRestoresTheSetAndOneTheNextDayBuildsANewOne) {
  Start();
  SpinWheelSector* sector = nullptr;
  ASSERT_TRUE(Wheel().FreeSpin(sector));
  const auto flags = ManagerFlags();
  // 11:00 is in the same period as the 9:00 start, so the managers drawn before must come back
  // from the saved flags and not from a new draw.
  RestartAt(D(2026, 3, 2, 11));
  EXPECT_EQ(ManagerFlags(), flags);
  EXPECT_EQ(Wheel().FreeSpins().CurrentValue(), 2);
  EXPECT_EQ(Wheel().TimesSpinnedCurrentSet(), 1);
  EXPECT_EQ(Wheel().TotalSpins(), 1);

  ASSERT_TRUE(Wheel().FreeSpin(sector));
  // One free spin was left; the new day sets the count to 3 and does not add to the rest.
  RestartAt(D(2026, 3, 3, 9));
  EXPECT_EQ(Wheel().FreeSpins().CurrentValue(), 3);
  EXPECT_EQ(Wheel().TimesSpinnedCurrentSet(), 0);
  EXPECT_EQ(Wheel().TotalSpins(), 2);
  // The refill made while loading is written out too, without waiting for another spin.
  EXPECT_NE(WheelFile().find("\"currentFreeSpins\":3"), std::string::npos);
}

TEST_F(SpinWheelTest, AStopAndANewSetUpKeepTheStateAndStillSave) {
  Start();
  SpinWheelSector* sector = nullptr;
  ASSERT_TRUE(Wheel().FreeSpin(sector));
  auto* controller = wheel->Controller();
  auto& next = *lists.emplace_back(std::make_unique<ModulesManager>());
  // The same module objects go into a second list, and none of them is cleared, unlike in a
  // restart.
  for (Module* m : std::initializer_list<Module*>{&economy, &production, &managers, wheel.get()}) next.AddModule(*m);
  manager.Unload(next);
  Load(next);
  // The same pointer, so the controller lived through the change of lists and was not rebuilt from
  // the file.
  EXPECT_EQ(wheel->Controller(), controller);
  EXPECT_EQ(Wheel().FreeSpins().CurrentValue(), 2);
  ASSERT_TRUE(Wheel().FreeSpin(sector));
  // Checks the file as well as memory: after the new set up the controller must still be connected
  // to its saving.
  EXPECT_NE(WheelFile().find("\"currentFreeSpins\":1"), std::string::npos);
}

TEST_F(SpinWheelTest, TooFewManagersDrawWhatThereIsAndNoneLeavesTheAuthoredReward) {
  Start();
  SpinWheelSet& set = *Wheel().ActiveSet();
  auto& sector = *set.Sectors()[7]->Pick();
  {
    ExpectErrors expected(1, "Manager amount is greater than available managers");
    auto modifier = ModifierModel(5)->Get();
    // The empty flag list asks for a new draw; saved flags would name the managers to restore.
    // Five are asked for and three exist, so all three are drawn and one error is logged.
    set.AddModifier(*modifier, sector, {});
  }
  auto& tokens = dynamic_cast<ManagerTokensRewardController&>(*sector.Reward());
  EXPECT_EQ(tokens.RewardAmounts.size(), 3u);
  EXPECT_EQ(set.Modifiers()[7].back().Flags().size(), 3u);

  // Taken before the failing draw, to show that it adds no record and leaves the three drawn
  // managers in the reward.
  const auto recorded = set.Modifiers()[7].size();
  {
    ExpectErrors expected(2);
    RandomManagerFromRarityModifier empty({}, 2, 3, 6);
    set.AddModifier(empty, sector, {});
  }
  EXPECT_EQ(set.Modifiers()[7].size(), recorded);
  EXPECT_EQ(tokens.RewardAmounts.size(), 3u);
}

TEST_F(SpinWheelTest, ABadSavedFlagDrawsAgainAndUnknownKeysAndSurplusSectorsAreSkipped) {
  Start();
  // An unknown manager, an amount that is not a number, a missing amount and an amount of zero.
  for (const char* bad : {"Gone:4", "Ana:x", "Ana", "Ana:0"}) {
    SpinWheelData data;
    // The last check is set to the present, so no period has passed and the controller restores
    // the saved set.
    data.previousCalendarChangeCheck = now.ticks;
    data.currentFreeSpins = 2;
    // One more than the wheel has, so index 8 has no sector to go with.
    data.set.sectors.resize(9);
    data.set.sectors[0].modifiers.emplace_back(std::vector<std::string>{"x"}, "Retired");
    data.set.sectors[7].modifiers.emplace_back(std::vector<std::string>{bad}, "ManagersByRarity");
    data.set.sectors[8].modifiers.emplace_back(std::vector<std::string>{"Bo:3"}, "ManagersByRarity");
    SpinWheelController restored(wheelSettings._spinWheelModel);
    {
      // The data has three faults, the unknown modifier key, the bad flag and the ninth sector,
      // and three errors are expected.
      ExpectErrors expected(3);
      restored.Initialize(data, now);
    }
    ASSERT_TRUE(restored.Initialized());
    EXPECT_TRUE(restored.ActiveSet()->Modifiers()[0].empty());
    ASSERT_EQ(restored.ActiveSet()->Modifiers()[7].size(), 1u) << bad;
    const auto& flags = restored.ActiveSet()->Modifiers()[7][0].Flags();
    // The whole draw is made again, two managers as the settings ask, and the bad flag is not kept
    // among them.
    EXPECT_EQ(flags.size(), 2u) << bad;
    for (auto& flag : flags) EXPECT_NE(flag, bad);
    EXPECT_EQ(restored.FreeSpins().CurrentValue(), 2);
  }
}

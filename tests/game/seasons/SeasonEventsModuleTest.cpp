// The season module through restarts on one data folder: a fresh start on file at once, a restore with what was
// earned, backups of a season that ended, damaged records, and the event-game-enabled condition.
#include <gtest/gtest.h>

#include "ExpectErrors.h"
#include "engine/content/JsonFields.h"
#include "game/seasons/SeasonsFixture.h"
#include "seasons/domain/EventGameEnabledCondition.h"

namespace bw::test {
namespace {

struct SeasonEventsModuleTest : SeasonsFixture {
  SeasonEventsModuleTest() { AddSpringAndSummer(); }
};

TEST_F(SeasonEventsModuleTest, AFreshSeasonIsOnFileAtOnceAndARestartRestoresWhatWasEarned) {
  int starts = 0;
  StartSeasons();
  ASSERT_NE(Season(), nullptr);
  EXPECT_EQ(Season()->Key(), "Spring");
  EXPECT_NE(SeasonFile().find("\"_hasCurrentEvent\":true"), std::string::npos) << SeasonFile();

  auto& tier = *Season()->SeasonRewardTiers()[0];
  ASSERT_TRUE(tier.FreeReward().Claim());
  Season()->GetSeasonPass().Obtain();
  Season()->GetSeasonProgress().AddSeasonProgress(25);
  now = Date(2026, 3, 12, 9);
  Run(0.1);
  auto* game = Season()->EventGames().at(0).get();
  ASSERT_TRUE(game->Active());
  game->SpendEnergy(4, false);
  static_cast<TestEventGame*>(game)->level = 3;
  game->UpdateCachedInGameStateData();

  RestartAt(Date(2026, 3, 12, 9));
  seasons->Controller()->OnStartEvent.Subscribe([&](SeasonEvent&) { ++starts; });
  ASSERT_NE(Season(), nullptr);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(Season()->SeasonRewardTiers()[0]->FreeReward().Claimed());
  EXPECT_TRUE(Season()->GetSeasonPass().Obtained());
  EXPECT_EQ(Season()->GetSeasonProgress().TotalExperience(), 25);
  auto& restored = *Season()->EventGames().at(0);
  EXPECT_EQ(restored.Energy().CurrentValue(), 6);
  ASSERT_NE(restored.InGameStateData(), nullptr);
  EXPECT_EQ(restored.InGameStateData()->level, 3);
  EXPECT_EQ(restored.InGameStateData()->endlessRunnerMissionsData.size(), 3u);
}

// The refill ticks every second; only a gain is written, and a restart refills from the time it was written at.
TEST_F(SeasonEventsModuleTest, AFullBarLeavesTheFileAloneAndEachGainIsWritten) {
  StartSeasons();
  now = Date(2026, 3, 12, 9);
  Run(0.1);
  auto* game = Season()->EventGames().at(0).get();
  ASSERT_TRUE(game->Active());
  ASSERT_EQ(game->Energy().CurrentValue(), game->Energy().MaxValue());
  const std::string full = SeasonFile();
  now = Date(2026, 3, 12, 9, 0, 5);
  Run(0.1);
  EXPECT_EQ(SeasonFile(), full);

  game->SpendEnergy(4, false);
  now = Date(2026, 3, 12, 9, 0, 7);
  Run(0.1);
  EXPECT_EQ(game->Energy().CurrentValue(), 7);
  RestartAt(Date(2026, 3, 12, 9, 0, 9));
  EXPECT_EQ(Season()->EventGames().at(0)->Energy().CurrentValue(), 8);
}

TEST_F(SeasonEventsModuleTest, ASeasonThatEndedWhileClosedGoesToItsBackupAndOneEndingInPlayToo) {
  StartSeasons();
  Season()->GetSeasonProgress().AddSeasonProgress(35);
  RestartAt(Date(2026, 4, 10));
  EXPECT_EQ(Season(), nullptr);
  const auto backup = ReadText(Path("SeasonEvents_Spring_2026.gd.bak"));
  EXPECT_NE(backup.find("\"seasonProgress\":35"), std::string::npos) << backup;

  // Summer begins on its own date in the running game, and its end is kept too.
  now = Date(2026, 6, 1);
  Run(0.1);
  ASSERT_NE(Season(), nullptr);
  EXPECT_EQ(Season()->Key(), "Summer");
  Season()->GetSeasonProgress().AddSeasonProgress(15);
  now = Date(2026, 7, 1);
  Run(0.1);
  EXPECT_EQ(Season(), nullptr);
  EXPECT_NE(ReadText(Path("SeasonEvents_Summer_2026.gd.bak")).find("\"seasonProgress\":15"), std::string::npos);
  const auto record = SeasonFile();
  EXPECT_NE(record.find("\"_hasCurrentEvent\":false"), std::string::npos) << record;
  EXPECT_NE(record.find("\"_currentEventBeginDate\":0"), std::string::npos) << record;
}

TEST_F(SeasonEventsModuleTest, ASkipWritesTheSeasonAndThenTheEconomy) {
  StartSeasons();
  Give(gems, 50);
  ASSERT_TRUE(Season()->GetSkipTier().Purchase());
  EXPECT_NE(EconomyFile().find("30"), std::string::npos) << EconomyFile();
  EXPECT_NE(SeasonFile().find("\"seasonProgress\":10"), std::string::npos) << SeasonFile();
}

TEST_F(SeasonEventsModuleTest, DamagedRecordsMeanNoSeasonToRestoreNotACrash) {
  StartSeasons();
  saves.WaitAll();
  seasons->Clear();
  purchases.Clear();
  economy.Clear();
  WriteText(Path("SeasonEvents_CurrentEvent_1.gd"), R"({"_hasCurrentEvent": true, "_currentEventBeginDate": 1})");
  {
    ExpectErrors expected(1);
    RestartAt(Date(2026, 3, 12));
  }
  ASSERT_NE(Season(), nullptr);  // started afresh
  EXPECT_EQ(Season()->GetSeasonProgress().TotalExperience(), 0);

  // A runner record short of missions reads the missing ones as 0 and unclaimed.
  EndlessRunnerGameStateData shortRecord;
  ASSERT_TRUE(
      ReadJson(R"({"level": 2, "endlessRunnerMissionsData": [{"progress": 4, "isClaimed": true}]})", shortRecord)
          .empty());
  ASSERT_EQ(shortRecord.endlessRunnerMissionsData.size(), 3u);
  EXPECT_TRUE(shortRecord.endlessRunnerMissionsData[0].isClaimed);
  EXPECT_EQ(shortRecord.endlessRunnerMissionsData[2].progress, 0);
}

TEST_F(SeasonEventsModuleTest, ARecordWithoutInGameStateRoundTripsWithoutIt) {
  StartSeasons();
  now = Date(2026, 3, 12);
  Run(1.5);
  EXPECT_NE(SeasonFile().find("\"inGameStateData\":null"), std::string::npos) << SeasonFile();
  RestartAt(Date(2026, 3, 12));
  EXPECT_EQ(Season()->EventGames().at(0)->InGameStateData(), nullptr);
}

TEST_F(SeasonEventsModuleTest, TheEventGameConditionWaitsForTheModuleTheSeasonAndAGame) {
  EventGameEnabledCondition condition(seasons.get());
  auto waiting = condition.GetController();
  int completes = 0;
  waiting->OnComplete.Subscribe([&](IConditionController&) { ++completes; });
  EXPECT_FALSE(waiting->Start());  // the module is not yet initialised
  now = Date(2026, 3, 5);          // Spring runs, its game opens on the 10th
  StartSeasons();
  EXPECT_EQ(completes, 0);
  now = Date(2026, 3, 10);
  Run(0.1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(waiting->Progress(), 1);

  auto open = condition.GetController();
  EXPECT_TRUE(open->Start());

  // Started while a season runs with no game open yet: it still completes when the game opens.
  RestartAt(Date(2026, 3, 5));
  EventGameEnabledCondition restarted(seasons.get());
  auto late = restarted.GetController();
  int lateCompletes = 0;
  late->OnComplete.Subscribe([&](IConditionController&) { ++lateCompletes; });
  EXPECT_FALSE(late->Start());
  now = Date(2026, 3, 10, 1);
  Run(0.1);
  EXPECT_EQ(lateCompletes, 1);

  RestartAt(Date(2026, 4, 5));
  EventGameEnabledCondition afterSpring(seasons.get());
  auto disposed = afterSpring.GetController();
  int never = 0;
  disposed->OnComplete.Subscribe([&](IConditionController&) { ++never; });
  EXPECT_FALSE(disposed->Start());
  disposed->Dispose();
  now = Date(2026, 6, 1);
  Run(0.1);
  EXPECT_EQ(never, 0);
  EXPECT_THROW(condition.GetController(1, 0), NotImplemented);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

TEST_F(SeasonEventsModuleTest, APassBoughtAfterItsSeasonEndedIsNotAppliedToIt) {
  StartSeasons();
  Connect();
  auto held = seasons->Controller()->SharedCurrentEvent();
  bool answered = false;
  const InAppPurchaseResult* heard = reinterpret_cast<const InAppPurchaseResult*>(1);
  held->GetSeasonPass().Purchase([&](const InAppPurchaseResult* result) {
    answered = true;
    heard = result;
  });
  now = Date(2026, 4, 1);  // the store answers after the season has ended
  Run(1.5);
  EXPECT_TRUE(answered);
  EXPECT_EQ(heard, nullptr);
  EXPECT_FALSE(held->GetSeasonPass().Obtained());
  EXPECT_NE(SeasonFile().find("\"_hasCurrentEvent\":false"), std::string::npos);

  // While the season runs the same answer grants the pass, and it is on file at once.
  RestartAt(Date(2026, 6, 2));
  Connect();
  bool granted = false;
  Season()->GetSeasonPass().Purchase(
      [&](const InAppPurchaseResult* result) { granted = result && result->IsSuccess(); });
  Run(1.5);
  EXPECT_TRUE(granted);
  EXPECT_NE(SeasonFile().find("\"seasonEventPassOwned\":true"), std::string::npos);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

struct RecordedSchedule : NotificationsSchedule {
  std::vector<std::pair<std::string, int>> added;  // title term, delay
  void Add(const std::string& title, const std::string&, int delay) override { added.emplace_back(title, delay); }
  void AddRepeating(const std::string& title, const std::string&, int delay, int) override {
    added.emplace_back(title, delay);
  }
};

TEST_F(SeasonEventsModuleTest, NotificationsAnnounceTheNextSeasonTheGamesStillToComeAndTheEnd) {
  constexpr int kDay = 86'400;
  struct Case {
    DateTicks now;
    std::vector<std::pair<std::string, int>> expected;
  };
  const std::vector<Case> cases = {
      // Spring runs; summer begins on 1 June; the game opens on the 10th and closes with the season's games.
      {Date(2026, 3, 2, 12),
       {{"Notification_SummerEventStart_Title", 90 * kDay + kDay / 2},
        {"Notification_TestGameStart_Title", 7 * kDay + kDay / 2},
        {"Notification_SpringEventEnd_Title", 28 * kDay + kDay / 2}}},
      // Once the game is open only the season's end and the next season are left.
      {Date(2026, 3, 20),
       {{"Notification_SummerEventStart_Title", 73 * kDay}, {"Notification_SpringEventEnd_Title", 11 * kDay}}},
      // After the year's last season, the next is next year's first; a season without games announces no end.
      {Date(2026, 6, 15), {{"Notification_SpringEventStart_Title", 259 * kDay}}},
  };
  now = cases.front().now;
  StartSeasons();
  for (const auto& c : cases) {
    now = c.now;
    Run(0.1);
    RecordedSchedule schedule;
    seasons->ScheduleNotifications(schedule);
    EXPECT_EQ(schedule.added, c.expected) << c.now.ToString();
  }
}

}  // namespace
}  // namespace bw::test

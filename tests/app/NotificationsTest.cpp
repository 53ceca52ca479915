// The notifications of the shipped game: each pause cancels the set on the device and schedules it again, in the
// fixed order, with the delays of the game's state; the desktop's stand-in keeps one set across a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/persistence/SaveFiles.h"
#include "liveops/notifications/NotificationsModule.h"
#include "platform/Preferences.h"
#include "platform/desktop/FileNotifications.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines written since the last cancel-all of the log.
std::vector<std::string> LastSet(const fs::path& folder) {
  auto lines = Lines(folder / FileNotifications::kLogFile);
  auto cancel = std::find_if(lines.rbegin(), lines.rend(), [](auto& l) { return l.starts_with("cancel all"); });
  if (cancel == lines.rend()) return {};
  return {cancel.base(), lines.end()};
}

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

struct NotificationsPlay : testing::Test {
  fs::path folder = fs::temp_directory_path() / ("brasswick-notifications-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The stand-in's files go to the save writer's worker: what a pause wrote has landed once it is idle.
  static bool Away(PlaytestRunner& runner, int seconds) {
    const bool ok = runner.Line("away " + std::to_string(seconds));
    runner.App().GetEngine().Service<SaveFiles>().WaitAll();
    return ok;
  }
  PlaytestOptions Options() {
    PlaytestOptions options = test::ShippedOptions(folder);
    options.utcMillis = *ParseDate("2026-03-02T09:00:00");  // a Monday morning, three hours before the wheel's noon
    return options;
  }
};

}  // namespace

TEST_F(NotificationsPlay, EachPauseLeavesOneSetInTheFixedOrder) {
  std::ostringstream out, err;
  PlaytestRunner runner(Options(), out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  ASSERT_TRUE(Away(runner, 10)) << runner.Error();

  const auto set = LastSet(folder);
  ASSERT_EQ(set.size(), 9u) << testing::PrintToString(set);
  // The kitchen fills in the production's maximum offline time; the wheel turns over at noon.
  EXPECT_TRUE(Has(set[0], "Your kitchen is full!")) << set[0];
  EXPECT_TRUE(Has(set[1], " in 02:5") && Has(set[1], "New prizes on the wheel")) << set[1];
  EXPECT_TRUE(Has(set[2], " in 3.00:00:00: The cooks miss you")) << set[2];
  EXPECT_TRUE(Has(set[3], " in 7.00:00:00: A week without you!")) << set[3];
  EXPECT_TRUE(Has(set[4], " in 30.00:00:00 repeat 15.00:00:00: Brasswick is still open")) << set[4];
  EXPECT_TRUE(Has(set[5], "Your daily treat is ready")) << set[5];
  // The running spring season ends as summer begins, on 1 May; its second runner game opens on 1 April.
  EXPECT_TRUE(Has(set[6], " in 59.14:59:5") && Has(set[6], "Summer Grill has begun!")) << set[6];
  EXPECT_TRUE(Has(set[7], " in 29.14:59:5") && Has(set[7], "The road run is open!")) << set[7];
  EXPECT_TRUE(Has(set[8], " in 59.14:59:5") && Has(set[8], "Spring Picnic is over")) << set[8];

  // A second pause cancels the first set: the device holds one set, not two.
  ASSERT_TRUE(Away(runner, 10)) << runner.Error();
  auto schedule = Lines(folder / FileNotifications::kScheduleFile);
  EXPECT_EQ(schedule.size(), 1u + 9u);  // the identifier line, then one line a notification

  // A switch turned off is written to the preferences and drops its kind from the next set.
  auto* module = runner.App().GetEngine().Service<Assets>().LoadNow<NotificationsModule>("Restaurant1Notifications");
  ASSERT_NE(module, nullptr);
  ASSERT_NE(module->Controller(), nullptr);
  module->Controller()->SetOfflineNotificationsEnabled(false);
  EXPECT_EQ(runner.App().GetPlatform().preferences->GetInt("OfflineNotifications", -1), 0);
  ASSERT_TRUE(Away(runner, 10)) << runner.Error();
  const auto without = LastSet(folder);
  ASSERT_EQ(without.size(), 8u);
  EXPECT_TRUE(Has(without[0], "New prizes on the wheel")) << without[0];
}

TEST_F(NotificationsPlay, TheScheduleOutlivesAQuitAndTheNextPauseReplacesIt) {
  {
    std::ostringstream out, err;
    PlaytestRunner runner(Options(), out, err);
    ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  }
  // The quit scheduled a set; a new game reads it back and replaces it at its first pause.
  EXPECT_EQ(Lines(folder / FileNotifications::kScheduleFile).size(), 10u);
  std::ostringstream out, err;
  PlaytestRunner runner(Options(), out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  ASSERT_TRUE(Away(runner, 5)) << runner.Error();
  EXPECT_EQ(Lines(folder / FileNotifications::kScheduleFile).size(), 10u);
  EXPECT_TRUE(Has(LastSet(folder).front(), "Your kitchen is full!"));
}

// A game started and ended while another runs, as the benchmarks do, leaves the other its clock: the other's quit
// schedules its whole set, the daily treat's countdown included, and logs nothing.
TEST_F(NotificationsPlay, AGameEndedBesideAnotherLeavesTheOthersQuitItsWholeSet) {
  std::vector<std::string> errors;
  struct Capture {
    Log::Sink previous;
    explicit Capture(std::vector<std::string>& errors)
        : previous(Log::SetSink([&errors](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
          })) {}
    ~Capture() { Log::SetSink(previous); }
  };
  {
    Capture capture(errors);
    std::ostringstream out, err;
    PlaytestRunner runner(Options(), out, err);
    ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
    {
      PlaytestOptions other = Options();
      other.app.dataDir = folder / "other";
      std::ostringstream otherOut, otherErr;
      PlaytestRunner beside(other, otherOut, otherErr);
      ASSERT_TRUE(beside.Line("wait 1")) << beside.Error();
    }
    ASSERT_TRUE(runner.Line("wait 1")) << runner.Error();
  }
  EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
  const auto set = LastSet(folder);
  EXPECT_EQ(set.size(), 9u) << testing::PrintToString(set);
  EXPECT_TRUE(std::any_of(set.begin(), set.end(), [](auto& l) { return Has(l, "Your daily treat is ready"); }));
}

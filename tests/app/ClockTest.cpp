// The device clock moved between two runs, back a day or on ten years: the game starts, and no balance falls or
// turns NaN, since nothing was bought; the offline earnings of a long absence are capped, not negative; and a timer
// that ran when the clock went back waits no longer than its own length. Within one run: midnight of a new year, and
// a network clock that answers only later, a day behind or ten years ahead of the device's.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Loopback.h"
#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "framework/time/TimeHelper.h"
#include "monetisation/deals/Deal.h"
#include "monetisation/deals/DealsModule.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"
#include "primitives/timers/Timer.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostModule.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "seasons/domain/EventGame.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

PlaytestOptions At(const fs::path& data, int64_t utcMillis) {
  PlaytestOptions options = test::ShippedOptions(data);
  options.utcMillis = utcMillis;
  return options;
}

template <class T>
std::vector<T*> ModulesOf(PlaytestRunner& runner) {
  std::vector<T*> found;
  if (ModulesManager* list = (runner.App().GetEngine()).Service<ScenesManager>().CurrentModulesManager())
    for (Module* module : list->Modules())
      if (auto* typed = dynamic_cast<T*>(module)) found.push_back(typed);
  return found;
}

// Each running timer of the restaurant as seconds left against the longest it can take.
struct Wait {
  std::string name;
  double left, longest;
};
std::vector<Wait> RunningTimers(PlaytestRunner& runner) {
  std::vector<Wait> waits;
  for (auto* module : ModulesOf<BuildingsModule>(runner))
    if (module->Controller())
      for (auto* building : module->Controller()->Buildings())
        if (building->Upgrading())
          waits.push_back({building->Model().Key(), building->RemainingUpgradeTime(), building->CurrentUpgradeTime()});
  for (auto* module : ModulesOf<MergeableGeneratorsModule>(runner))
    if (module->Controller())
      for (auto* line : module->Controller()->Generators())
        if (line->UnlockingSlot())
          waits.push_back({line->Key() + " slot", line->RemainingSlotUnlockTime(), line->SlotUnlockTime()});
  for (auto* module : ModulesOf<TemporaryBoostModule>(runner))
    if (module->Controller() && module->Controller()->IsBoostActive())
      waits.push_back({module->Key(), module->Controller()->RemainingTime(), module->Settings()->MaxDuration()});
  const double now = runner.App().GetEngine().GetTime().realtimeSinceStartup;
  for (auto* module : ModulesOf<TimerActionRewardedModule>(runner))
    if (auto* timer = module->Settings() ? dynamic_cast<CountdownTimer*>(module->Settings()->RefreshTimer()) : nullptr;
        timer && timer->IsRunning())
      waits.push_back({module->Key(), timer->EndTime() - now, static_cast<double>(timer->CurrentCountdownDuration())});
  for (auto* module : ModulesOf<DealsModule>(runner))
    if (module->Controller())
      for (auto* deal : module->Controller()->ActiveDeals())
        for (Timer* timer : {deal->Model().ActiveTimer(), deal->Model().CooldownTimer()})
          if (auto* countdown = dynamic_cast<CountdownTimer*>(timer); countdown && countdown->IsRunning())
            waits.push_back({deal->Model().Key(), countdown->EndTime() - now,
                             static_cast<double>(countdown->CurrentCountdownDuration())});
  return waits;
}

std::map<std::string, double> Balances(PlaytestRunner& runner) {
  std::map<std::string, double> balances;
  ModulesManager* list = (runner.App().GetEngine()).Service<ScenesManager>().CurrentModulesManager();
  auto* economy = list ? list->GetModule<EconomyModule>() : nullptr;
  if (!economy || !economy->Settings()) return balances;
  for (auto& currency : economy->Settings()->Currencies())
    if (currency) balances[currency->Key()] = currency->Value();
  return balances;
}

// The season running is the one of the date, none stuck past its end, and its games' energy is within its tank.
void ExpectSeasonOfTheDate(PlaytestRunner& runner) {
  for (auto* seasons : ModulesOf<SeasonEventsModule>(runner)) {
    SeasonEvent* season = seasons->CurrentEvent();
    // The calendar has a season for every day of the year.
    ASSERT_NE(season, nullptr) << "no season runs";
    const DateTicks now = seasons->CurrentDate();
    EXPECT_TRUE(season->GetDateRange().InsideRange(now) && !season->Ended())
        << season->Key() << " runs outside its dates, in " << now.Year();
    for (const auto& game : season->EventGames()) {
      const double energy = game->Energy().CurrentValue();
      EXPECT_TRUE(std::isfinite(energy) && energy >= 0 && energy <= game->Energy().MaxValue())
          << game->TypeKey() << " holds " << energy << " energy";
    }
  }
}

// Plays a minute from the given date on the folder, with a line open so that there is income; returns the
// balances at the start (after the offline earnings) and at the end.
std::pair<std::map<std::string, double>, std::map<std::string, double>> PlayAMinute(const fs::path& data,
                                                                                    int64_t utcMillis, bool open) {
  std::ostringstream out, err;
  PlaytestRunner runner(At(data, utcMillis), out, err);
  EXPECT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  EXPECT_TRUE(runner.Line("wait 2")) << runner.Error();
  auto start = Balances(runner);
  if (open) {
    for (const char* line : {"tap MealsBoard/Locked/UnlockButton", "wait 1", "tap MealsBoard/Unlocked/BuyButton",
                             "wait 1", "tap MealsBoard/Unlocked/BuyButton"})
      EXPECT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  }
  EXPECT_TRUE(runner.Line("wait 60")) << runner.Error();
  ExpectSeasonOfTheDate(runner);
  EXPECT_TRUE(runner.Line("key back")) << runner.Error();
  auto end = Balances(runner);
  EXPECT_EQ(Log::ErrorCount(), 0);
  return {start, end};
}

// Sets every timer of the restaurant going: a slot, the buildings, the boost (the deals run their own).
void StartTimers(PlaytestRunner& runner) {
  for (const char* line : {"give Restaurant1SoftCurrency 1e12", "give Restaurant1UpgradeCurrency 1e12",
                           "tap MealsBoard/Locked/UnlockButton", "wait 1"})
    EXPECT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  for (auto* module : ModulesOf<MergeableGeneratorsModule>(runner))
    for (auto* line : module->Controller()->Generators()) line->BuySlot();
  for (auto* module : ModulesOf<BuildingsModule>(runner))
    for (auto* building : module->Controller()->Buildings()) building->Purchase();
  for (auto* module : ModulesOf<TemporaryBoostModule>(runner)) module->Controller()->AddActiveBoost(600);
}

}  // namespace

TEST(ClockTest, AClockSetBackOrFarAheadEarnsNothingNegative) {
  constexpr int64_t kDay = 24 * 3600 * 1000LL;
  const int64_t start = *ParseDate("2026-03-02T12:00:00");
  struct Case {
    const char* name;
    int64_t next;
  };
  for (const Case& c : {Case{"back a day", start - kDay}, Case{"ten years on", start + 3653 * kDay},
                        Case{"back a day, then ten years on", start - kDay}}) {
    SCOPED_TRACE(c.name);
    const fs::path data = fs::temp_directory_path() / ("brasswick-clock-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    Log::ResetErrorCount();
    std::vector<int64_t> dates = {start, c.next};
    if (std::string(c.name).find("then") != std::string::npos) dates.push_back(start + 3653 * kDay);
    std::map<std::string, double> last;
    for (size_t run = 0; run < dates.size(); ++run) {
      auto [begin, end] = PlayAMinute(data, dates[run], run == 0);
      ASSERT_FALSE(begin.empty());
      for (auto& [key, value] : begin) {
        EXPECT_TRUE(std::isfinite(value) && value >= 0) << key << " = " << value << " at the start of run " << run;
        // Whatever the clock says, the balance of before is still there: offline earnings add, never take.
        if (last.count(key)) {
          EXPECT_GE(value, last[key]) << key << " fell over the clock change of run " << run;
        }
        if (run > 0) {
          EXPECT_GE(end[key], value) << key << " fell during run " << run;
        }
      }
      last = end;
    }
    Log::SetSink(previous);
    Log::ResetErrorCount();
    fs::remove_all(data);
  }
}

// Timers started ten years ahead and read again once the clock is back: none waits longer than it takes from the
// start, however far the clock went back.
TEST(ClockTest, ATimerRunningWhenTheClockWentBackTakesNoLongerThanItsLength) {
  constexpr int64_t kDay = 24 * 3600 * 1000LL;
  const int64_t start = *ParseDate("2026-03-02T12:00:00");
  const fs::path data = fs::temp_directory_path() / ("brasswick-clock-back-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  auto previous = Log::SetSink([](LogLevel, const std::string&) {});
  Log::ResetErrorCount();
  size_t started = 0;
  {
    std::ostringstream out, err;
    PlaytestRunner runner(At(data, start + 3653 * kDay), out, err);
    ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
    StartTimers(runner);
    EXPECT_TRUE(runner.Line("wait 1")) << runner.Error();
    started = RunningTimers(runner).size();
  }
  // The boost, its ad allowance, a slot and a building at least.
  ASSERT_GE(started, 4u);
  std::ostringstream out, err;
  PlaytestRunner runner(At(data, start), out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  const auto waits = RunningTimers(runner);
  EXPECT_EQ(waits.size(), started);
  for (const Wait& wait : waits) {
    EXPECT_TRUE(std::isfinite(wait.left) && wait.left <= wait.longest + 1)
        << wait.name << " waits " << wait.left << " s, longer than its " << wait.longest;
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
  Log::SetSink(previous);
  Log::ResetErrorCount();
  fs::remove_all(data);
}

namespace {

// No balance negative or NaN, no timer waiting longer than it can take, and the season of the date.
void ExpectSane(PlaytestRunner& runner, const std::string& when) {
  SCOPED_TRACE(when);
  const auto balances = Balances(runner);
  EXPECT_FALSE(balances.empty());
  for (auto& [key, value] : balances) EXPECT_TRUE(std::isfinite(value) && value >= 0) << key << " = " << value;
  for (const Wait& wait : RunningTimers(runner)) {
    EXPECT_TRUE(std::isfinite(wait.left) && wait.left <= wait.longest + 1)
        << wait.name << " waits " << wait.left << " s, longer than its " << wait.longest;
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace

// The clock changes under a running game: midnight of a new year passes, or the network clock answers only after
// the device's clock has served for a minute, a day behind it or ten years ahead. Play goes on with every timer
// within its length and no balance negative, and the next start, on the device's clock, too.
TEST(ClockTest, ANewYearOrANetworkClockArrivingMidRunLeavesNothingStuckOrNegative) {
  BW_SKIP_WITHOUT_LOOPBACK();
  constexpr double kDay = 24 * 3600;
  struct Case {
    const char* name;
    const char* device;
    double network;  // seconds the network clock stands from the device's, or 0 for none
  };
  for (const Case& c : {Case{"across a new year", "2026-12-31T23:58:30", 0},
                        Case{"a network clock a day behind", "2026-03-02T12:00:00", -kDay},
                        Case{"a network clock ten years ahead", "2026-03-02T12:00:00", 3653 * kDay}}) {
    SCOPED_TRACE(c.name);
    const fs::path data = fs::temp_directory_path() / ("brasswick-clock-run-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    Log::ResetErrorCount();
    const int64_t device = *ParseDate(c.device);
    test::LoopbackTimeServer server;
    server.answering = false;
    // The wire holds the seconds modulo 2^32: a date past 2036 is in the next era.
    server.seconds = static_cast<uint32_t>(
        static_cast<uint64_t>(TimeHelper::kUnixEpoch + static_cast<double>(device) / 1000 + c.network));
    {
      PlaytestOptions options = At(data, device);
      if (c.network != 0) options.app.timeServer = NetworkTimeServer{"127.0.0.1", server.Port(), 50};
      std::ostringstream out, err;
      PlaytestRunner runner(options, out, err);
      ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
      StartTimers(runner);
      ASSERT_TRUE(runner.Line("wait 30")) << runner.Error();
      ExpectSane(runner, "before the change");
      auto& time = runner.App().GetEngine().Service<TimeHelper>();
      const double before = time.GetTimestamp();
      server.answering = true;
      // Past midnight, or past the network clock's next try, and on until its answer has landed.
      ASSERT_TRUE(runner.Line("wait 90")) << runner.Error();
      for (int i = 0; i < 100 && c.network != 0 && !time.HasNetworkTime(); ++i) {
        // Any read of the time asks again once the last answer is a minute old.
        time.GetTimestamp();
        ASSERT_TRUE(runner.Line("wait 0.5"));
      }
      if (c.network != 0) {
        ASSERT_TRUE(time.HasNetworkTime()) << "the network clock never answered " << server.requests << " requests";
        // The answer names the moment the server was asked, a minute or two after the start.
        EXPECT_NEAR(time.GetTimestamp() - before, c.network, 180);
      } else {
        EXPECT_EQ(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time.GetDateTime())).year(),
                  std::chrono::year(2027));
      }
      ExpectSane(runner, "just after the change");
      ASSERT_TRUE(runner.Line("wait 120") && runner.Line("away 600") && runner.Line("wait 5")) << runner.Error();
      ExpectSane(runner, "minutes after the change");
    }
    // The next start has the device's clock alone again.
    {
      std::ostringstream out, err;
      PlaytestRunner runner(At(data, device + 3600 * 1000), out, err);
      ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
      ASSERT_TRUE(runner.Line("wait 5")) << runner.Error();
      ExpectSane(runner, "at the next start");
    }
    Log::SetSink(previous);
    Log::ResetErrorCount();
    fs::remove_all(data);
  }
}

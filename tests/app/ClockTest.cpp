// The device clock moved between two runs, back a day or on ten years: the game starts, and no balance falls or
// turns NaN, since nothing was bought; the offline earnings of a long absence are capped, not negative.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "primitives/economy/EconomyModule.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

std::map<std::string, double> Balances(PlaytestRunner& runner) {
  std::map<std::string, double> balances;
  ModulesManager* list = ScenesManager::Of(runner.App().GetEngine()).CurrentModulesManager();
  auto* economy = list ? list->GetModule<EconomyModule>() : nullptr;
  if (!economy || !economy->Settings()) return balances;
  for (auto& currency : economy->Settings()->Currencies())
    if (currency) balances[currency->Key()] = currency->Value();
  return balances;
}

// Plays a minute from the given date on the folder, with a line open so that there is income; returns the
// balances at the start (after the offline earnings) and at the end.
std::pair<std::map<std::string, double>, std::map<std::string, double>> PlayAMinute(const fs::path& data,
                                                                                    int64_t utcMillis, bool open) {
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  options.app.dataDir = data;
  options.utcMillis = utcMillis;
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  EXPECT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  EXPECT_TRUE(runner.Line("wait 2")) << runner.Error();
  auto start = Balances(runner);
  if (open) {
    for (const char* line : {"tap VehiclesBoard/Locked/UnlockButton", "wait 1", "tap VehiclesBoard/Unlocked/BuyButton",
                             "wait 1", "tap VehiclesBoard/Unlocked/BuyButton"})
      EXPECT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
  }
  EXPECT_TRUE(runner.Line("wait 60")) << runner.Error();
  EXPECT_TRUE(runner.Line("key back")) << runner.Error();
  auto end = Balances(runner);
  EXPECT_EQ(Log::ErrorCount(), 0);
  return {start, end};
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

// Every popup of the late restaurant opened through real taps, back keys and an absence, in the order a player meets
// them: the worst frame of the game update and draw list from the action until the popup stands, on the clock and in
// processor time, and the page faults the game's thread took and the glyph images it rasterised over those frames
// (which load does not move). Its file sorts beside the frame benchmarks', so it runs on the shared late game before
// any benchmark boots a second game in the process, whose services the static facades would then name.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/scene/Object.h"
#include "engine/text/Fonts.h"
#include "presentation/screens/ScreenBehaviour.h"
#include "presentation/screens/ViewManager.h"

namespace bw::bench {
namespace {

using Clock = std::chrono::steady_clock;

enum class Act { Tap, Back, Away, Wait, Close };

// A step of the walk; only a labelled one is timed, from its action until `opens` is active and half a second on.
// Close sends back keys, untimed, until no screen is open: each popup's visit starts from the bare restaurant.
// A popup opened from another goes back to it, untimed, before the next step, so each child starts from its parent.
struct Step {
  const char* label;
  Act act;
  const char* target;          // the tapped object, or nothing
  double seconds;              // of an absence or a wait
  const char* opens;           // what must be active after the step, or nothing
  const char* back = nullptr;  // the parent popup's object that one back key returns to, or nothing
};

constexpr int kLimitFrames = 60 * 60;
constexpr int kSettleFrames = 30;
constexpr int kTouchFrames = 120;
constexpr const char* kSettings = "SettingsScreen/Window/Close";
constexpr const char* kSeason = "SeasonEventScreen/Window/Close";

// clang-format off
const Step kWalk[] = {
    {"BaseLevelUpgrade", Act::Tap, "MealsBoard/Unlocked/UpgradeButton", 0, "BaseLevelUpgradeScreen/Window"},
    {"BaseLevelUpgraded", Act::Tap, "BaseLevelUpgradeScreen/Window/UpgradeButton", 0, "BaseLevelUpgradedScreen/Window"},
    {nullptr, Act::Wait, nullptr, 1, nullptr},
    {nullptr, Act::Back, nullptr, 0, "MergeableFoodItemUnlockedScreen"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"StaffLevelUpgrade", Act::Tap, "StaffBoard/Unlocked/UpgradeButton", 0, "BaseLevelUpgradeScreen/Window"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"VehiclesLevelUpgrade", Act::Tap, "VehiclesBoard/Unlocked/UpgradeButton", 0, "BaseLevelUpgradeScreen/Window"},
    {"VehiclesLevelUpgraded", Act::Tap, "BaseLevelUpgradeScreen/Window/UpgradeButton", 0,
     "BaseLevelUpgradedScreen/Window"},
    {nullptr, Act::Wait, nullptr, 1, nullptr},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"TemporaryBoost", Act::Tap, "BoostButton", 0, "TemporaryBoostScreen/Window/Watch"},
    {"RewardedAdCard", Act::Tap, "TemporaryBoostScreen/Window/Watch", 0, "TestRewardedAdCard/Card/Window/Close"},
    {nullptr, Act::Wait, nullptr, 15, nullptr},
    {"TemporaryBoostSuccess", Act::Tap, "TestRewardedAdCard/Card/Window/Close", 0, "TemporaryBoostSuccess/Window/Tap"},
    {nullptr, Act::Tap, "TemporaryBoostSuccess/Window/Tap", 0, nullptr},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"CloseApplication", Act::Back, nullptr, 0, "CloseApplicationScreen/Window/No"},
    {nullptr, Act::Tap, "CloseApplicationScreen/Window/No", 0, nullptr},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"WelcomeBack", Act::Away, nullptr, 7200, "WelcomeBack/CollectButton"},
    {nullptr, Act::Tap, "WelcomeBack/Window/WatchVideoButton", 0, "TestRewardedAdCard/Card/Window/Close"},
    {nullptr, Act::Wait, nullptr, 15, nullptr},
    {"WelcomeBackBonus", Act::Tap, "TestRewardedAdCard/Card/Window/Close", 0, "WelcomeBackBonus/Window/CollectButton"},
    {nullptr, Act::Tap, "WelcomeBackBonus/Window/CollectButton", 0, nullptr},
    {nullptr, Act::Wait, nullptr, 2, nullptr},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    // Before the yard's visit: from there on the view rests over the buildings, where the deals wait out of sight.
    {"Deal", Act::Tap, "Deals/SidePanel/Buttons/IncomeDealDealButton", 0, "IncomeDealDealScreen/Window/Close"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {nullptr, Act::Tap, "Bridge/Sign/BuyButton", 0, nullptr},
    {"UpgradeBuilding", Act::Tap, "Yard/Workshop/Build", 0, "UpgradeWorkshopScreen/Window/Purchase/Buy"},
    {nullptr, Act::Tap, "UpgradeWorkshopScreen/Window/Purchase/Buy", 0, nullptr},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"ConfirmPurchase", Act::Tap, "Yard/Workshop/Upgrading/Reduce/Skip", 0, "ConfirmPurchaseScreen/Window/Confirm"},
    {nullptr, Act::Tap, "ConfirmPurchaseScreen/Window/Confirm", 0, "Yard/Workshop/Upgrading/Collect"},
    {"BuildingUpgraded", Act::Tap, "Yard/Workshop/Upgrading/Collect", 0, "BuildingUpgradedScreen/Window"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"Shop", Act::Tap, "Shop/ShopButton", 0, "Shop/Header/Close"},
    {"StoreSheet", Act::Tap, "Gems/Items/GemsPouch/Buy", 0, "TestStoreSheet/Sheet/Cancel"},
    {nullptr, Act::Tap, "TestStoreSheet/Sheet/Cancel", 0, nullptr},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"SpinWheel", Act::Tap, "SpinWheel/SpinWheelButton", 0, "SpinWheelScreen/Window/Close"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"DailyReward", Act::Tap, "DailyReward/DailyRewardButton", 0, "DailyRewardScreen/Window/Close"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"Settings", Act::Tap, "Settings/SettingsButton", 0, kSettings},
    {"Language", Act::Tap, "SettingsScreen/Window/Language", 0, "LanguageScreen/Window/Close", kSettings},
    {"Credits", Act::Tap, "SettingsScreen/Window/Credits", 0, "CreditsScreen/Window/Close", kSettings},
    {"Support", Act::Tap, "SettingsScreen/Window/Support", 0, "SupportScreen/Window/Question"},
    {"SupportQuestion", Act::Tap, "SupportScreen/Window/Question", 0, "SupportQuestionScreen/Window/Send",
     "SupportScreen/Window/ReportBug"},
    {"SupportBugReport", Act::Tap, "SupportScreen/Window/ReportBug", 0, "SupportBugReportScreen/Window/Send"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"Season", Act::Tap, "Seasons/SeasonButton", 0, kSeason},
    {"SeasonPass", Act::Tap, "Actions/Pass", 0, "SeasonPassScreen/Window/Buy", kSeason},
    {"SkipTier", Act::Tap, "SkipBar/Skip", 0, "SkipTierScreen/Window/Buy", kSeason},
    {"RunnerEnter", Act::Tap, "EventGames/Content/Game0", 0, "RunnerEnterScreen/Window/Play"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"ManagerAssign", Act::Tap, "MealsManager/Panel/Open", 0, "ManagerAssignScreen/Window/Close"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
    {"ManagerCollection", Act::Tap, "CollectionButton", 0, "ManagerCollectionScreen/Window/Close"},
    {nullptr, Act::Close, nullptr, 0, nullptr},
};
// clang-format on

double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Minor page faults of this thread: first writes to fresh memory, most of them on atlas pages.
long ThreadFaults() {
#if defined(RUSAGE_THREAD)
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
#else
  return 0;
#endif
}

bool Trace() { return std::getenv("BW_BENCH_TRACE") != nullptr; }

// With BW_BENCH_PERF_CONTROL and BW_BENCH_PERF_ACK naming the fifos of `perf record -D -1 --control
// fifo:CONTROL,ACK`, the profiler records only the timed frames of the steps whose label BW_BENCH_PROFILE lists
// (comma-separated; every labelled step when unset), and of those the first BW_BENCH_PROFILE_FRAMES (all when
// unset). Each switch waits for the profiler's answer, so the first frame after an action is recorded.
int ProfiledFrames() {
  static const int frames =
      std::getenv("BW_BENCH_PROFILE_FRAMES") ? std::atoi(std::getenv("BW_BENCH_PROFILE_FRAMES")) : -1;
  return frames;
}

class ProfilerSwitch {
 public:
  ProfilerSwitch() {
    const char* control = std::getenv("BW_BENCH_PERF_CONTROL");
    const char* ack = std::getenv("BW_BENCH_PERF_ACK");
    if (control && ack) {
      _control = std::fopen(control, "w");
      _ack = std::fopen(ack, "r");
    }
    if (const char* labels = std::getenv("BW_BENCH_PROFILE")) _labels = std::string(",") + labels + ",";
  }
  ~ProfilerSwitch() {
    if (_control) std::fclose(_control);
    if (_ack) std::fclose(_ack);
  }
  void Set(const char* label, bool on) {
    if (!_control || !_ack || !label ||
        (!_labels.empty() && _labels.find(std::string(",") + label + ",") == std::string::npos))
      return;
    std::fputs(on ? "enable\n" : "disable\n", _control);
    std::fflush(_control);
    char answer[16];
    std::fgets(answer, sizeof answer, _ack);
  }

 private:
  std::FILE* _control = nullptr;
  std::FILE* _ack = nullptr;
  std::string _labels;
};

std::string Screens(BenchGame& game) {
  std::string names;
  for (auto* screen : game.GetEngine().Service<ViewManager>().CurrentScreens())
    names += (names.empty() ? "" : ", ") + screen->GetObject().Name();
  return names;
}

// Whether the screen on top is an item's unlock popup that the path does not lead into: production goes on
// through the walk, and a merge or an absence may put one over whatever is open.
bool UnlockOnTop(BenchGame& game, const std::string& target) {
  const auto& screens = game.GetEngine().Service<ViewManager>().CurrentScreens();
  if (screens.empty()) return false;
  const std::string& name = screens.back()->GetObject().Name();
  return name.ends_with("ItemUnlockedScreen") && !target.starts_with(name + "/");
}

void PopupsEach(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  // Each popup's worst frame on the clock and in this thread's processor time, which the machine's load leaves be.
  struct Worst {
    std::string label;
    double ms, cpu;
    long faults;
    size_t glyphs;
  };
  std::vector<Worst> worst;
  ProfilerSwitch profiler;
  // A popup the walk could not reach is named at the end, and the walk goes on with the next one.
  std::vector<std::string> missed;
  bool skipping = false;
  auto untimed = [&](int count) {
    for (int i = 0; i < count; ++i) game.UpdateAndBuild();
  };
  auto waitFor = [&](const char* name, int limit) {
    for (int i = 0; i < limit && !game.Active(name); ++i) untimed(1);
    return game.Active(name);
  };
  auto reaches = [&](const char* name) {
    Object* top = game.TopAt(name);
    auto found = game.GetEngine().FindAll(name);
    return top && found.size() == 1 && (top == found[0] || top->IsChildOf(*found[0]));
  };
  // A player closes such popups, one back key each, before going on.
  auto closeUnlocks = [&](const char* target) {
    for (int i = 0; i < 8 && UnlockOnTop(game, target); ++i) {
      game.KeyDown();
      untimed(1);
      game.KeyUp();
      untimed(30);
    }
  };
  // One that lands while the walk waits for its target is closed too: it waits for the popups before it.
  auto waitForTouch = [&](const char* name, int limit) {
    for (int i = 0; i < limit && !reaches(name); ++i) {
      closeUnlocks(name);
      untimed(1);
    }
    return reaches(name);
  };
  for (auto _ : state) {
    for (const Step& step : kWalk) {
      if (skipping && step.act != Act::Close) continue;
      skipping = false;
      if (step.target) closeUnlocks(step.target);
      if (step.target && !waitFor(step.target, kLimitFrames)) {
        missed.push_back(std::string("never active: ") + step.target + " (open: " + Screens(game) + ")");
        skipping = true;
        continue;
      }
      // A tap lands on what covers the target, as a player's would: it waits until nothing does.
      if (step.target && !waitForTouch(step.target, kTouchFrames)) {
        Object* top = game.TopAt(step.target);
        const char* why = game.TouchMeets(step.target) ? "covered: " : "takes no touch: ";
        missed.push_back(why + std::string(step.target) + " (top there: " + (top ? top->Path() : "nothing") +
                         ", open: " + Screens(game) + ")");
        skipping = true;
        continue;
      }
      double frameWorst = 0, cpuWorst = 0;
      long faults = 0;
      size_t glyphs = 0;
      std::string heavy;  // the step's frames over a millisecond of processor time, by their number
      int frames = 0;
      auto frame = [&] {
        const double cpuStart = ThreadMilliseconds();
        const long faultsStart = ThreadFaults();
        const auto start = Clock::now();
        game.UpdateAndBuild();
        const double cpu = ThreadMilliseconds() - cpuStart;
        faults += ThreadFaults() - faultsStart;
        glyphs += game.GetEngine().Service<Fonts>().MadeThisFrame();
        frameWorst = std::max(frameWorst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpuWorst = std::max(cpuWorst, cpu);
        if (cpu > 1) {
          char text[32];
          std::snprintf(text, sizeof text, " %d:%.1f", frames, cpu);
          heavy += text;
        }
        if (++frames == ProfiledFrames()) profiler.Set(step.label, false);
      };
      if (step.act != Act::Close) profiler.Set(step.label, true);
      switch (step.act) {
        case Act::Tap:
          game.Press(step.target);
          frame();
          game.Release(step.target);
          break;
        case Act::Back:
          game.KeyDown();
          frame();
          game.KeyUp();
          break;
        case Act::Away:
          game.Away(step.seconds);
          break;
        case Act::Wait:
          untimed(static_cast<int>(step.seconds * 60));
          break;
        case Act::Close:
          if (!game.CloseScreens()) missed.push_back("a screen stays open: " + Screens(game));
          continue;
      }
      int settle = kSettleFrames, limit = kLimitFrames;
      while (settle > 0 && limit-- > 0) {
        frame();
        if (!step.opens || game.Active(step.opens)) --settle;
      }
      if (ProfiledFrames() < 0 || frames < ProfiledFrames()) profiler.Set(step.label, false);
      if (step.opens && !game.Active(step.opens)) {
        missed.push_back(std::string("did not open: ") + step.opens + " (open: " + Screens(game) + ")");
        skipping = true;
        continue;
      }
      if (Trace())
        std::cerr << (step.label ? step.label : "-") << " " << frameWorst << " ms (" << cpuWorst << " processor;"
                  << heavy << "); " << faults << " faults; " << glyphs << " glyphs; " << Screens(game) << " (at "
                  << std::chrono::duration<double>(Clock::now().time_since_epoch()).count() << " s)\n";
      if (step.label) worst.push_back({step.label, frameWorst, cpuWorst, faults, glyphs});
      if (step.back) {
        game.KeyDown();
        untimed(1);
        game.KeyUp();
        if (!waitFor(step.back, kLimitFrames)) {
          missed.push_back(std::string("did not return to: ") + step.back + " (open: " + Screens(game) + ")");
          skipping = true;
          continue;
        }
        untimed(kSettleFrames);
      }
    }
  }
  double all = 0, allCpu = 0;
  for (auto& [label, ms, cpu, faults, glyphs] : worst) {
    state.counters[label + "_ms"] = ms;
    state.counters[label + "_cpu_ms"] = cpu;
    state.counters[label + "_faults"] = static_cast<double>(faults);
    state.counters[label + "_glyphs"] = static_cast<double>(glyphs);
    all = std::max(all, ms);
    allCpu = std::max(allCpu, cpu);
  }
  state.counters["worst_ms"] = all;
  state.counters["worst_cpu_ms"] = allCpu;
  state.counters["popups"] = static_cast<double>(worst.size());
  game.CloseScreens();
  if (!missed.empty()) {
    std::string why;
    for (const auto& miss : missed) why += (why.empty() ? "" : "; ") + miss;
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK(PopupsEach)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bw::bench

// Every popup of the late restaurant opened through real taps, back keys and an absence, in the order a player
// meets them: the worst frame of the game update and draw list from the action until the popup stands. Its file
// sorts beside the frame benchmarks', so it runs on the shared late game before any benchmark boots a second game
// in the process, whose services the static facades would then name.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/scene/Object.h"
#include "presentation/screens/ScreenBehaviour.h"
#include "presentation/screens/ViewManager.h"

namespace bw::bench {
namespace {

using Clock = std::chrono::steady_clock;

enum class Act { Tap, Back, Away, Wait };

// A step of the walk; only a labelled one is timed, from its action until `opens` is active and half a second on.
struct Step {
  const char* label;
  Act act;
  const char* target;  // the tapped object, or nothing
  double seconds;      // of an absence or a wait
  const char* opens;   // what must be active after the step, or nothing
};

constexpr int kLimitFrames = 60 * 60;
constexpr int kSettleFrames = 30;

// clang-format off
const Step kWalk[] = {
    {"BaseLevelUpgrade", Act::Tap, "MealsBoard/Unlocked/UpgradeButton", 0, "BaseLevelUpgradeScreen/Window"},
    {"BaseLevelUpgraded", Act::Tap, "BaseLevelUpgradeScreen/Window/UpgradeButton", 0, "BaseLevelUpgradedScreen/Window"},
    {nullptr, Act::Wait, nullptr, 1, nullptr},
    {nullptr, Act::Back, nullptr, 0, "MergeableFoodItemUnlockedScreen"},
    {nullptr, Act::Back, nullptr, 0, nullptr},
    {"StaffLevelUpgrade", Act::Tap, "StaffBoard/Unlocked/UpgradeButton", 0, "BaseLevelUpgradeScreen/Window"},
    {nullptr, Act::Back, nullptr, 0, nullptr},
    {"VehiclesLevelUpgrade", Act::Tap, "VehiclesBoard/Unlocked/UpgradeButton", 0, "BaseLevelUpgradeScreen/Window"},
    {"VehiclesLevelUpgraded", Act::Tap, "BaseLevelUpgradeScreen/Window/UpgradeButton", 0,
     "BaseLevelUpgradedScreen/Window"},
    {nullptr, Act::Wait, nullptr, 1, nullptr},
    {nullptr, Act::Back, nullptr, 0, nullptr},
    {nullptr, Act::Wait, nullptr, 1, nullptr},
    {nullptr, Act::Back, nullptr, 0, nullptr},
    {"TemporaryBoost", Act::Tap, "BoostButton", 0, "TemporaryBoostScreen/Window/Watch"},
    {"RewardedAdCard", Act::Tap, "TemporaryBoostScreen/Window/Watch", 0, "TestRewardedAdCard/Card/Window/Close"},
    {nullptr, Act::Wait, nullptr, 15, nullptr},
    {"TemporaryBoostSuccess", Act::Tap, "TestRewardedAdCard/Card/Window/Close", 0, "TemporaryBoostSuccess/Window/Tap"},
    {nullptr, Act::Tap, "TemporaryBoostSuccess/Window/Tap", 0, nullptr},
    {nullptr, Act::Tap, "TemporaryBoostScreen/Window/Close", 0, nullptr},
    {"CloseApplication", Act::Back, nullptr, 0, "CloseApplicationScreen/Window/No"},
    {nullptr, Act::Tap, "CloseApplicationScreen/Window/No", 0, nullptr},
    {"WelcomeBack", Act::Away, nullptr, 7200, "WelcomeBack/CollectButton"},
    {nullptr, Act::Tap, "WelcomeBack/Window/WatchVideoButton", 0, "TestRewardedAdCard/Card/Window/Close"},
    {nullptr, Act::Wait, nullptr, 15, nullptr},
    {"WelcomeBackBonus", Act::Tap, "TestRewardedAdCard/Card/Window/Close", 0, "WelcomeBackBonus/Window/CollectButton"},
    {nullptr, Act::Tap, "WelcomeBackBonus/Window/CollectButton", 0, nullptr},
    {nullptr, Act::Wait, nullptr, 2, nullptr},
    {nullptr, Act::Tap, "Bridge/Sign/BuyButton", 0, nullptr},
    {"UpgradeBuilding", Act::Tap, "Yard/Workshop/Build", 0, "UpgradeWorkshopScreen/Window/Purchase/Buy"},
    {nullptr, Act::Tap, "UpgradeWorkshopScreen/Window/Purchase/Buy", 0, nullptr},
    {nullptr, Act::Back, nullptr, 0, nullptr},
    {"ConfirmPurchase", Act::Tap, "Yard/Workshop/Upgrading/Reduce/Skip", 0, "ConfirmPurchaseScreen/Window/Confirm"},
    {nullptr, Act::Tap, "ConfirmPurchaseScreen/Window/Confirm", 0, "Yard/Workshop/Upgrading/Collect"},
    {"BuildingUpgraded", Act::Tap, "Yard/Workshop/Upgrading/Collect", 0, "BuildingUpgradedScreen/Window"},
    {nullptr, Act::Back, nullptr, 0, nullptr},
};
// clang-format on

bool Trace() { return std::getenv("BW_BENCH_TRACE") != nullptr; }

std::string Screens(BenchGame& game) {
  std::string names;
  for (auto* screen : game.GetEngine().Service<ViewManager>().CurrentScreens())
    names += (names.empty() ? "" : ", ") + screen->GetObject().Name();
  return names;
}

// Whether an item's unlock popup stands open over the world and the path does not lead into it.
bool UnlockOpenOver(BenchGame& game, const std::string& target) {
  bool unlock = false;
  for (auto* screen : game.GetEngine().Service<ViewManager>().CurrentScreens()) {
    const std::string& name = screen->GetObject().Name();
    if (target.starts_with(name + "/")) return false;
    unlock = unlock || name.ends_with("ItemUnlockedScreen");
  }
  return unlock;
}

void PopupsEach(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  std::vector<std::pair<std::string, double>> worst;
  auto untimed = [&](int count) {
    for (int i = 0; i < count; ++i) game.UpdateAndBuild();
  };
  auto waitFor = [&](const char* name, int limit) {
    for (int i = 0; i < limit && !game.Active(name); ++i) untimed(1);
    return game.Active(name);
  };
  for (auto _ : state) {
    for (const Step& step : kWalk) {
      // A merge may unlock more than one item, each with its own popup over the world: before a tap on the world a
      // player closes them all.
      if (step.label && step.target && UnlockOpenOver(game, step.target)) game.CloseScreens();
      if (step.target && !waitFor(step.target, kLimitFrames)) {
        state.SkipWithError((std::string("never active: ") + step.target).c_str());
        return;
      }
      double frameWorst = 0;
      auto frame = [&] {
        const auto start = Clock::now();
        game.UpdateAndBuild();
        frameWorst = std::max(frameWorst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      };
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
      }
      int settle = kSettleFrames, limit = kLimitFrames;
      while (settle > 0 && limit-- > 0) {
        frame();
        if (!step.opens || game.Active(step.opens)) --settle;
      }
      if (step.opens && !game.Active(step.opens)) {
        state.SkipWithError((std::string("did not open: ") + step.opens + " (open: " + Screens(game) + ")").c_str());
        return;
      }
      if (Trace())
        std::cerr << (step.label ? step.label : "-") << " " << frameWorst << " ms; " << Screens(game) << "\n";
      if (step.label) worst.emplace_back(step.label, frameWorst);
    }
  }
  double all = 0;
  for (auto& [label, ms] : worst) {
    state.counters[label + "_ms"] = ms;
    all = std::max(all, ms);
  }
  state.counters["worst_ms"] = all;
  game.CloseScreens();
}
BENCHMARK(PopupsEach)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bw::bench

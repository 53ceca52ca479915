// Memory over a long session without drawing: two hours of virtual play in a late game with 50 restaurant changes
// and 10 visits to the season's runner along the way; the resident size and the heap in use, after warming up and
// at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchMain.h"
#include "LateGame.h"
#include "app/PlaytestRunner.h"
#include "engine/render/Atlas.h"
#include "engine/render/Textures.h"
#include "engine/scene/Object.h"
#include "engine/text/Fonts.h"
#include "framework/gamestate/FtueStateController.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"

namespace bw::bench {
namespace {

constexpr int kChanges = 50;
constexpr int kRunnerVisits = 10;
constexpr int kPlaySeconds = 2 * 3600;

// A field of /proc/self/status in megabytes (VmRSS, VmHWM).
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
  return 0;
}
// The heap in use, with the large blocks that malloc maps apart (atlas pages among them): which side of its
// moving threshold a block falls on must not read as growth.
double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// The part of the textures' pixels that is resident: a page's memory is touched only where pictures have landed.
double TexturesResidentMegabytes(Engine& engine) {
  const Textures& textures = engine.Service<Textures>();
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t resident = 0;
  for (TextureId id = 0; id < textures.IdLimit(); ++id) {
    const TextureData* data = textures.Get(id);
    if (!data || data->pixels.empty()) continue;
    const auto begin = reinterpret_cast<uintptr_t>(data->pixels.data()) / page * page;
    const auto end = reinterpret_cast<uintptr_t>(data->pixels.data() + data->pixels.size());
    std::vector<unsigned char> in((end - begin + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, in.data()) != 0) continue;
    for (unsigned char c : in) resident += (c & 1) ? page : 0;
  }
  return static_cast<double>(resident) / (1024 * 1024);
}

// Starts the peak resident size (VmHWM) over from the current size, so a trace can tell which step reached it.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs frames until one active object has the name, for at most the seconds given.
bool WaitForObject(Engine& engine, const RunFrames& frames, const std::string& name, int seconds = 20) {
  for (int frame = 0; frame < seconds * PlaytestRunner::kFramesPerSecond; ++frame) {
    auto found = engine.FindAll(name);
    if (found.size() == 1 && found[0]->ActiveInHierarchy()) return true;
    frames(1);
  }
  return false;
}

// From the restaurant into the season's runner game as a player goes: its HUD button, the game's panel, Ride; a
// ride in the middle lane until the roadworks end it (when the energy allows one), then back to the restaurant.
bool VisitRunner(Engine& engine, const RunFrames& frames, std::string& error) {
  // A popup that opens by itself (a notice, a deal) may take the first taps: the way in is tried again.
  bool entered = false;
  for (int attempt = 0; attempt < 3 && !entered; ++attempt) {
    CloseScreens(engine, frames);
    entered = true;
    for (const char* step : {"Seasons/SeasonButton", "EventGames/Content/Game0", "RunnerEnterScreen/Window/Play"})
      if (!WaitForObject(engine, frames, step, 5) || !Tap(engine, frames, step)) {
        error = std::string("no ") + step + " to enter the runner by";
        entered = false;
        break;
      }
  }
  if (!entered) return false;
  if (!WaitForObject(engine, frames, "RunnerTitleScreen/Panel/Buttons/Start", 60)) {
    error = "the runner's title did not open";
    return false;
  }
  frames(30);
  // The title hides as the ride starts; its Leave shows again when the ride ends.
  Tap(engine, frames, "RunnerTitleScreen/Panel/Buttons/Start");
  frames(120);
  if (!WaitForObject(engine, frames, "RunnerTitleScreen/Panel/Buttons/Leave", 60) ||
      !Tap(engine, frames, "RunnerTitleScreen/Panel/Buttons/Leave")) {
    error = "the runner could not be left";
    return false;
  }
  if (!WaitForRestaurant(engine, frames)) {
    error = "the restaurant did not open again after the runner";
    return false;
  }
  frames(60);
  return CloseScreens(engine, frames) || (error = "a screen stayed open after the runner", false);
}

void MemoryLongPlay(benchmark::State& state) {
  // The frame benchmarks' game is destroyed first: this one is measured alone, as a restart would leave it.
  BenchGame::Shutdown();
  PlaytestOptions options;
  options.app.contentDir = FindContentFolder(ExePath());
  options.app.soundsDir = FindSoundsFolder(ExePath());
  options.app.seed = 1;
  std::ostringstream out;
  PlaytestRunner runner(options, out, std::cerr);
  Engine& engine = runner.App().GetEngine();
  auto frames = [&](int count) { runner.Frames(count); };
  std::string error;
  if (!PlayToLateGame(engine, frames, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A rich player has long finished the first-time flow, which holds the season's button back.
  if (auto* modules = engine.Service<ScenesManager>().CurrentModulesManager())
    if (auto* gameState = modules->GetModule<GameStateModule>())
      if (auto* flow = gameState->GetFtueStateController())
        flow->RegisterFirstTimeFlowStep(FtueStateController::LastStep);
  frames(60);
  CloseScreens(engine, frames);
  double warmRss = 0, warmHeap = 0, heap10 = 0, heap40 = 0, changeSeconds = 0;
  // With the trace on, the peak starts over at each step, whose own peak is printed; the whole run's is kept here.
  const bool trace = std::getenv("BW_BENCH_TRACE") != nullptr;
  double peak = StatusMegabytes("VmHWM");
  auto stepPeak = [&](const char* step) {
    const double reached = StatusMegabytes("VmHWM");
    peak = std::max(peak, reached);
    if (!trace) return;
    std::cerr << "  " << step << " peak " << reached << "\n";
    ResetPeak();
  };
  for (auto _ : state) {
    for (int change = 0; change < kChanges; ++change) {
      if (change == 5) {
        warmRss = StatusMegabytes("VmRSS");
        warmHeap = HeapMegabytes();
      }
      if (change == 10) heap10 = HeapMegabytes();
      if (change == 40) heap40 = HeapMegabytes();
      if (trace)
        std::cerr << "change " << change << " heap " << HeapMegabytes() << " pages "
                  << engine.Service<Atlas>().PageCount() << " textures " << TexturesResidentMegabytes(engine) << " rss "
                  << StatusMegabytes("VmRSS") << " glyphs " << engine.Service<Fonts>().GlyphCount() << "\n";
      stepPeak(change == 0 ? "late game" : "change");
      frames(kPlaySeconds / kChanges * PlaytestRunner::kFramesPerSecond);
      stepPeak("play");
      if (change % (kChanges / kRunnerVisits) == 2) {
        if (!VisitRunner(engine, frames, error)) {
          state.SkipWithError(error.c_str());
          return;
        }
        stepPeak("runner");
      }
      auto* modules = engine.Service<ScenesManager>().CurrentModulesManager();
      auto* locations = modules ? modules->GetModule<MultiManagementModule>() : nullptr;
      if (!locations || !locations->Controller() || !locations->Controller()->TryGoToNextLocation()) {
        state.SkipWithError("could not change the restaurant");
        return;
      }
      const std::clock_t changeStart = std::clock();
      frames(60);
      for (int wait = 0; wait < 60 * 60 && !RestaurantReady(engine); ++wait) frames(1);
      if (!RestaurantReady(engine)) {
        state.SkipWithError("the next restaurant did not open");
        return;
      }
      changeSeconds += static_cast<double>(std::clock() - changeStart) / CLOCKS_PER_SEC;
    }
  }
  state.counters["warmRss_MB"] = warmRss;
  state.counters["endRss_MB"] = StatusMegabytes("VmRSS");
  stepPeak("change");
  state.counters["peakRss_MB"] = peak;
  state.counters["warmHeap_MB"] = warmHeap;
  state.counters["endHeap_MB"] = HeapMegabytes();
  state.counters["texturesRss_MB"] = TexturesResidentMegabytes(engine);
  state.counters["heap10_MB"] = heap10;
  state.counters["heap40_MB"] = heap40;
  // Processor time of a change of restaurant, from the tap until the next one has set up its production.
  state.counters["changeCpu_ms"] = changeSeconds / kChanges * 1000;
  // Pages that the pictures and glyphs spread over after every change: more than one splits the frame's batches.
  state.counters["atlasPages"] = static_cast<double>(engine.Service<Atlas>().PageCount());
}
BENCHMARK(MemoryLongPlay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace bw::bench

// Memory over a long session without drawing: two hours of virtual play in a late game with 50 restaurant changes
// along the way; the resident size and the heap in use, after warming up and at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "BenchGame.h"
#include "BenchMain.h"
#include "LateGame.h"
#include "app/PlaytestRunner.h"
#include "engine/render/Atlas.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"

namespace bw::bench {
namespace {

constexpr int kChanges = 50;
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
  double warmRss = 0, warmHeap = 0, heap10 = 0, heap40 = 0;
  for (auto _ : state) {
    for (int change = 0; change < kChanges; ++change) {
      if (change == 5) {
        warmRss = StatusMegabytes("VmRSS");
        warmHeap = HeapMegabytes();
      }
      if (change == 10) heap10 = HeapMegabytes();
      if (change == 40) heap40 = HeapMegabytes();
      if (std::getenv("BW_BENCH_TRACE"))
        std::cerr << "change " << change << " heap " << HeapMegabytes() << " pages "
                  << engine.Service<Atlas>().PageCount() << " rss " << StatusMegabytes("VmRSS") << "\n";
      frames(kPlaySeconds / kChanges * PlaytestRunner::kFramesPerSecond);
      auto* modules = engine.Service<ScenesManager>().CurrentModulesManager();
      auto* locations = modules ? modules->GetModule<MultiManagementModule>() : nullptr;
      if (!locations || !locations->Controller() || !locations->Controller()->TryGoToNextLocation()) {
        state.SkipWithError("could not change the restaurant");
        return;
      }
      frames(60);
      for (int wait = 0; wait < 60 * 60 && !RestaurantReady(engine); ++wait) frames(1);
      if (!RestaurantReady(engine)) {
        state.SkipWithError("the next restaurant did not open");
        return;
      }
    }
  }
  state.counters["warmRss_MB"] = warmRss;
  state.counters["endRss_MB"] = StatusMegabytes("VmRSS");
  state.counters["peakRss_MB"] = StatusMegabytes("VmHWM");
  state.counters["warmHeap_MB"] = warmHeap;
  state.counters["endHeap_MB"] = HeapMegabytes();
  state.counters["heap10_MB"] = heap10;
  state.counters["heap40_MB"] = heap40;
  // Pages that the pictures and glyphs spread over after every change: more than one splits the frame's batches.
  state.counters["atlasPages"] = static_cast<double>(engine.Service<Atlas>().PageCount());
}
BENCHMARK(MemoryLongPlay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace bw::bench

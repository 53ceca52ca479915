// Start-up: the processor time of every thread from creating the game to a playable restaurant, from a fresh data
// folder and again on the saves that the first run left, both with the rasterised pictures that an earlier run kept;
// and once with neither, as the first launch after installing. The wall time to the restaurant counts the waits on
// the disk as well, which a processor's time leaves out. The quit that follows (its saves, the pictures still to be
// kept) is counted apart, as it is not on the way to a playable restaurant.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchMain.h"
#include "LateGame.h"
#include "app/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/ManualClock.h"

namespace bw::bench {
namespace {

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What one boot costs: to the playable restaurant, and its quit and teardown after.
struct Boot {
  double cpu = 0, wall = 0, quitCpu = 0;
};

// Boots on this folder until the restaurant takes touches, then quits; the frames it took, or -1.
int BootToRestaurant(const std::filesystem::path& data, const std::filesystem::path& pictures, Boot& boot) {
  const double cpuStart = ProcessSeconds();
  const auto start = std::chrono::steady_clock::now();
  ManualClock clock;
  AppOptions options;
  options.dataDir = data;
  options.contentDir = FindContentFolder(ExePath());
  options.soundsDir = FindSoundsFolder(ExePath());
  options.seed = 1;
  options.headless = true;
  options.pictureCacheDir = pictures;
  auto app = std::make_unique<Application>(options, clock);
  Camera::SetViewport(app->GetEngine(), Viewport{0, 0, kReferenceScreen.x, kReferenceScreen.y});
  app->Start();
  int frames = 0;
  for (; frames < 60 * 60 && !RestaurantReady(app->GetEngine()); ++frames) {
    clock.Advance(1.0 / 60);
    app->GetEngine().Tick(true);
  }
  const bool ready = RestaurantReady(app->GetEngine());
  const double cpuReady = ProcessSeconds();
  boot.cpu += cpuReady - cpuStart;
  boot.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  app->Quit();
  app->GetEngine().Tick(false);
  app.reset();
  boot.quitCpu += ProcessSeconds() - cpuReady;
  return ready ? frames : -1;
}

// A folder of its own under the temporary folder, removed with everything in it when this goes.
struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brasswick-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void StartupToRestaurant(benchmark::State& state) {
  const TemporaryFolder pictures;
  Boot cold, fresh, again;
  int coldFrames = -1;
  if (const TemporaryFolder first; !first.path.empty() && !pictures.path.empty())
    coldFrames = BootToRestaurant(first.path, pictures.path, cold);
  int freshFrames = 0, againFrames = 0;
  for (auto _ : state) {
    const TemporaryFolder folder;
    const std::filesystem::path& data = folder.path;
    if (data.empty()) {
      state.SkipWithError("cannot make a data folder");
      return;
    }
    freshFrames = BootToRestaurant(data, pictures.path, fresh);
    againFrames = BootToRestaurant(data, pictures.path, again);
    if (coldFrames < 0 || freshFrames < 0 || againFrames < 0) {
      state.SkipWithError("the restaurant did not appear");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["coldCpu_s"] = cold.cpu;
  state.counters["freshCpu_s"] = fresh.cpu / runs;
  state.counters["againCpu_s"] = again.cpu / runs;
  state.counters["coldWall_s"] = cold.wall;
  state.counters["freshWall_s"] = fresh.wall / runs;
  state.counters["againWall_s"] = again.wall / runs;
  state.counters["coldQuitCpu_s"] = cold.quitCpu;
  state.counters["freshQuitCpu_s"] = fresh.quitCpu / runs;
  state.counters["againQuitCpu_s"] = again.quitCpu / runs;
  state.counters["freshFrames"] = freshFrames;
  state.counters["againFrames"] = againFrames;
}
BENCHMARK(StartupToRestaurant)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace bw::bench

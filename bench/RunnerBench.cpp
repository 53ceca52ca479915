// The runner at its top speed, in one run: the game's update per frame (mean and 99th percentile), the heap
// allocations of frames in which no text or object changed (quiet), of those in which no object changed and the run
// goes on (steady, the distance relaid in most, a glyph drawn for the first time in some), and the whole frame
// against drawing its list alone.
// An autopilot steers round the obstacles as a player would, so the run goes on. With BW_BENCH_TRACE set, each
// allocation of a played frame, from the first, prints its call stack, and each such frame a line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMain.h"
#include "RunnerGame.h"
#include "app/Application.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace bw::bench {
namespace {

using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// The game and the headless back end that submits its draw list.
class DrawnRunner : public RunnerGame {
 public:
  DrawnRunner() : RunnerGame(FindContentFolder(ExePath()), FindSoundsFolder(ExePath())) {
    BackendOptions backend;
    backend.headless = true;
    backend.width = 1080;
    backend.height = 1920;
    std::string error;
    _backend = RenderBackend::Create(backend, error);
    if (!_backend) throw std::runtime_error("no headless back end: " + error);
  }
  void Frame() {
    _backend->BeginFrame(Engine());
    RunnerGame::Frame();
  }
  void Submit() { _backend->Draw(Engine().Service<Renderer>().Current(), Engine().Service<Textures>()); }

 private:
  std::unique_ptr<RenderBackend> _backend;
};

double Percentile99(std::vector<double>& micros) {
  if (micros.empty()) return 0;
  const size_t at = micros.size() * 99 / 100;
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(at), micros.end());
  return micros[at];
}

void RunnerTopSpeed(benchmark::State& state) {
  DrawnRunner game;
  std::vector<double> update;
  double whole = 0, submit = 0;
  uint64_t quietAllocs = 0, quietFrames = 0, worstQuiet = 0, busyAllocs = 0, busyFrames = 0;
  uint64_t steadyAllocs = 0, steadyFrames = 0, worstSteady = 0, freshGlyphFrames = 0;
  uint64_t texts = game.TextVersions();
  size_t objects = game.ObjectCount(), glyphs = game.GlyphCount();
  const bool trace = std::getenv("BW_BENCH_TRACE") != nullptr;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool playing = game.Playing();
    if (playing) game.Steer();
    texts = game.TextVersions();
    objects = game.ObjectCount();
    glyphs = game.GlyphCount();
    ++frame;
    const bool traced = trace && playing;
    if (traced) TraceAllocations(true);
    state.ResumeTiming();
    const uint64_t before = AllocationCount();
    const auto start = Clock::now();
    game.Frame();
    const auto built = Clock::now();
    game.Submit();
    const auto drawn = Clock::now();
    const uint64_t allocs = AllocationCount() - before;
    if (traced) {
      TraceAllocations(false);
      const bool quiet = game.TextVersions() == texts && game.ObjectCount() == objects;
      if (allocs) std::cerr << "frame " << frame << (quiet ? " quiet: " : " busy: ") << allocs << " allocations\n";
    }
    game.Submit();
    const auto end = Clock::now();
    state.PauseTiming();
    if (playing) {
      update.push_back(Micros(start, built));
      whole += Micros(start, drawn);
      submit += Micros(drawn, end);
      const bool sameObjects = game.ObjectCount() == objects;
      if (game.TextVersions() == texts && sameObjects) {
        ++quietFrames;
        quietAllocs += allocs;
        worstQuiet = std::max(worstQuiet, allocs);
      } else {
        ++busyFrames;
        busyAllocs += allocs;
      }
      // A frame in which the run ends (a crash, the finish reached) is a change of state, not a steady frame; the
      // frame that wins the run, and saves it, goes on riding and counts.
      const EndlessRunnerController* controller = game.Controller();
      if (sameObjects && controller && controller->CanMove()) {
        if (game.GlyphCount() != glyphs) ++freshGlyphFrames;
        ++steadyFrames;
        steadyAllocs += allocs;
        worstSteady = std::max(worstSteady, allocs);
      }
    }
    state.ResumeTiming();
  }
  double mean = 0;
  for (double u : update) mean += u;
  mean = update.empty() ? 0 : mean / static_cast<double>(update.size());
  state.counters["update_mean_us"] = mean;
  state.counters["update_p99_us"] = Percentile99(update);
  state.counters["ratio"] = submit > 0 ? whole / submit : 0;
  state.counters["quietFrames"] = static_cast<double>(quietFrames);
  state.counters["allocsQuiet"] = quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0;
  state.counters["allocsQuietMax"] = static_cast<double>(worstQuiet);
  state.counters["steadyFrames"] = static_cast<double>(steadyFrames);
  state.counters["freshGlyphFrames"] = static_cast<double>(freshGlyphFrames);
  state.counters["allocsSteady"] =
      steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
  state.counters["allocsSteadyMax"] = static_cast<double>(worstSteady);
  state.counters["allocsBusy"] = busyFrames ? static_cast<double>(busyAllocs) / static_cast<double>(busyFrames) : 0;
  state.counters["crashes"] = game.crashes;
}
BENCHMARK(RunnerTopSpeed)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
}  // namespace bw::bench

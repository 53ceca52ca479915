// Frame benchmarks on the game's first screen under a shelf of a few hundred UI objects: the update and draw list
// apart from submitting it, the whole frame, and an unchanged frame's heap allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"

namespace bw::bench {
namespace {

void ReportScene(benchmark::State& state, BenchGame& game) {
  state.counters["objects"] = static_cast<double>(game.ObjectCount());
  state.counters["drawCalls"] = static_cast<double>(game.BatchCount());
  state.counters["vertices"] = static_cast<double>(game.VertexCount());
}

// The 99th percentile of single frames, in microseconds: the mean hides the frames that stutter.
double Percentile99(std::vector<double>& micros) {
  if (micros.empty()) return 0;
  const size_t at = micros.size() * 99 / 100;
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(at), micros.end());
  return micros[at];
}

// A few labels and bars change every frame, as counters and production bars do in play.
void UiFrameUpdateAndBuild(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Change();
    game.UpdateAndBuild();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  ReportScene(state, game);
  state.counters["p99_us"] = Percentile99(micros);
}
BENCHMARK(UiFrameUpdateAndBuild)->Unit(benchmark::kMicrosecond);

void UiFrameSubmit(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  game.Change();
  game.UpdateAndBuild();
  for (auto _ : state) game.Submit();
  ReportScene(state, game);
}
BENCHMARK(UiFrameSubmit)->Unit(benchmark::kMicrosecond);

void UiWholeFrame(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  for (auto _ : state) {
    game.Change();
    game.UpdateAndBuild();
    game.Submit();
  }
  ReportScene(state, game);
}
BENCHMARK(UiWholeFrame)->Unit(benchmark::kMicrosecond);

// Nothing changes: layouts and text meshes should stay as they are, and ideally nothing is allocated.
void UiUnchangedFrame(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  for (int frame = 0; frame < 10; ++frame) game.UpdateAndBuild();  // lets the last change settle
  uint64_t update = 0, submit = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCount();
    game.UpdateAndBuild();
    const uint64_t built = AllocationCount();
    game.Submit();
    update += built - before;
    submit += AllocationCount() - built;
  }
  ReportScene(state, game);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocsUpdate"] = static_cast<double>(update) / frames;
  state.counters["allocsSubmit"] = static_cast<double>(submit) / frames;
}
BENCHMARK(UiUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw::bench

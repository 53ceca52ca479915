// The pause on the late restaurant: the wall time the main thread spends in the pause notice (every record saved,
// the notifications set again), and apart from it the time until the last of its writes has landed on the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchGame.h"
#include "framework/persistence/SaveFiles.h"
#include "platform/LifeCycle.h"

namespace bw::bench {
namespace {

using Clock = std::chrono::steady_clock;
double Millis(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void PauseSaves(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  SaveFiles& saves = game.GetEngine().Service<SaveFiles>();
  double pause = 0, worst = 0, landed = 0, resume = 0;
  for (auto _ : state) {
    // A second of play between pauses, so each one has changed records to write.
    state.PauseTiming();
    for (int frame = 0; frame < 60; ++frame) game.UpdateAndBuild();
    saves.WaitAll();
    state.ResumeTiming();
    const auto start = Clock::now();
    game.SetPaused(true);
    const auto returned = Clock::now();
    saves.WaitAll();
    const auto written = Clock::now();
    game.SetPaused(false);
    const auto back = Clock::now();
    pause += Millis(start, returned);
    worst = std::max(worst, Millis(start, returned));
    landed += Millis(start, written);
    resume += Millis(written, back);
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["pause_ms"] = pause / rounds;
  state.counters["pauseWorst_ms"] = worst;
  state.counters["landed_ms"] = landed / rounds;
  state.counters["resume_ms"] = resume / rounds;
}
BENCHMARK(PauseSaves)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace bw::bench

// Frame benchmarks on a late restaurant with full boards: the update and draw list, submitting it, the two in one
// run, the heap allocations of frames in which no text or object changed, and the frames that open a popup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"

namespace bw::bench {
namespace {

using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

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

// The restaurant plays on: carriers walk and drive, bars fill, the coin counter counts.
void FrameUpdateAndBuild(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.UpdateAndBuild();
    micros.push_back(Micros(start, Clock::now()));
  }
  ReportScene(state, game);
  state.counters["p99_us"] = Percentile99(micros);
}
BENCHMARK(FrameUpdateAndBuild)->Unit(benchmark::kMicrosecond)->MinTime(2);

void FrameSubmit(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  game.UpdateAndBuild();
  for (auto _ : state) game.Submit();
  ReportScene(state, game);
}
BENCHMARK(FrameSubmit)->Unit(benchmark::kMicrosecond);

// Each frame whole, then the same draw list submitted again alone: their ratio is what the game adds to drawing.
void FrameWholeOverSubmit(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  double whole = 0, submit = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.UpdateAndBuild();
    game.Submit();
    const auto drawn = Clock::now();
    game.Submit();
    const auto end = Clock::now();
    whole += Micros(start, drawn);
    submit += Micros(drawn, end);
  }
  ReportScene(state, game);
  const double frames = static_cast<double>(state.iterations());
  state.counters["whole_us"] = whole / frames;
  state.counters["submit_us"] = submit / frames;
  state.counters["ratio"] = submit > 0 ? whole / submit : 0;
}
BENCHMARK(FrameWholeOverSubmit)->Unit(benchmark::kMicrosecond);

// Frames are told apart by whether a text was laid out again or an object came or went; the quiet ones should
// allocate nothing.
void FrameAllocations(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  uint64_t quietAllocs = 0, busyAllocs = 0, quietFrames = 0, busyFrames = 0, worstQuiet = 0;
  uint64_t texts = game.TextVersions();
  size_t objects = game.ObjectCount();
  for (auto _ : state) {
    const uint64_t before = AllocationCount();
    game.UpdateAndBuild();
    game.Submit();
    const uint64_t allocs = AllocationCount() - before;
    state.PauseTiming();
    const uint64_t nowTexts = game.TextVersions();
    const size_t nowObjects = game.ObjectCount();
    if (nowTexts == texts && nowObjects == objects) {
      ++quietFrames;
      quietAllocs += allocs;
      worstQuiet = std::max(worstQuiet, allocs);
    } else {
      ++busyFrames;
      busyAllocs += allocs;
    }
    texts = nowTexts;
    objects = nowObjects;
    state.ResumeTiming();
  }
  ReportScene(state, game);
  state.counters["quietFrames"] = static_cast<double>(quietFrames);
  state.counters["allocsQuiet"] = quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0;
  state.counters["allocsQuietMax"] = static_cast<double>(worstQuiet);
  state.counters["allocsBusy"] = busyFrames ? static_cast<double>(busyAllocs) / busyFrames : 0;
}
BENCHMARK(FrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A tap on a board's upgrade button opens its popup; the worst whole frame of the second after the press counts,
// the first opening (which loads the popup) apart from the later ones, and the worst update without drawing.
void PopupOpen(benchmark::State& state) {
  BenchGame& game = BenchGame::Get();
  double first = 0, worst = 0, updateWorst = 0;
  bool opened = true;
  int round = 0;
  for (auto _ : state) {
    if (!game.Press("MealsBoard/Unlocked/UpgradeButton")) {
      state.SkipWithError("the upgrade button is not on the screen");
      return;
    }
    double roundWorst = 0;
    for (int frame = 0; frame < 60; ++frame) {
      if (frame == 1) game.Release("MealsBoard/Unlocked/UpgradeButton");
      const auto start = Clock::now();
      game.UpdateAndBuild();
      const auto built = Clock::now();
      game.Submit();
      roundWorst = std::max(roundWorst, Micros(start, Clock::now()));
      updateWorst = std::max(updateWorst, Micros(start, built));
    }
    state.PauseTiming();
    opened = opened && game.OpenScreens() > 0 && game.CloseScreens();
    state.ResumeTiming();
    if (round++ == 0)
      first = roundWorst;
    else
      worst = std::max(worst, roundWorst);
  }
  if (!opened) state.SkipWithError("the popup did not open, or did not close");
  state.counters["firstWorst_ms"] = first / 1000;
  state.counters["laterWorst_ms"] = worst / 1000;
  state.counters["updateWorst_ms"] = updateWorst / 1000;  // the game update and draw list alone
}
BENCHMARK(PopupOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bw::bench

// Playtest speed: virtual seconds of a late restaurant with full boards played per real second, headless and
// without drawing.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

#include "BenchMain.h"
#include "LateGame.h"
#include "app/PlaytestRunner.h"

namespace bw::bench {
namespace {

void PlaytestSpeed(benchmark::State& state) {
  PlaytestOptions options;
  options.app.contentDir = FindContentFolder(ExePath());
  options.app.soundsDir = FindSoundsFolder(ExePath());
  options.app.seed = 1;
  std::ostringstream out;
  PlaytestRunner runner(options, out, std::cerr);
  std::string error;
  if (!PlayToLateGame(
          runner.App().GetEngine(), [&](int count) { runner.Frames(count); }, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) runner.Frames(PlaytestRunner::kFramesPerSecond);  // one virtual second
  state.counters["virtualPerReal"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PlaytestSpeed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw::bench

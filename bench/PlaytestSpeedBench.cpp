// Playtest speed: virtual seconds of the shipped first scene played per real second, headless and without drawing.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

#include "BenchMain.h"
#include "app/PlaytestRunner.h"

namespace bw::bench {
namespace {

void PlaytestSpeed(benchmark::State& state) {
  PlaytestOptions options;
  options.app.contentDir = FindContentFolder(ExePath());
  options.app.soundsDir = FindSoundsFolder(ExePath());
  options.app.seed = 1;
  options.app.firstScene = "Boot";
  std::ostringstream out;
  PlaytestRunner runner(options, out, std::cerr);
  // Start-up through the loading screen into the saved restaurant, then the timed seconds of play.
  if (!runner.Line("wait 5")) {
    state.SkipWithError(("the first screen did not appear: " + runner.Error()).c_str());
    return;
  }
  for (auto _ : state) runner.Frames(PlaytestRunner::kFramesPerSecond);  // one virtual second
  state.counters["virtualPerReal"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(PlaytestSpeed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw::bench

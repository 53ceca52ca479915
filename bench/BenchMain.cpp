// The benchmarks' entry point: remembers where the program lies, so the game benchmarks can find the content.
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include "BenchGame.h"

namespace bw::bench {
namespace {
std::filesystem::path exePath;
}
const std::filesystem::path& ExePath() { return exePath; }
}  // namespace bw::bench

int main(int argc, char** argv) {
  bw::bench::exePath = std::filesystem::absolute(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bw::bench::BenchGame::Shutdown();
  benchmark::Shutdown();
  return 0;
}

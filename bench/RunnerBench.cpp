// The runner at its top speed, in one run: the game's update per frame (mean and 99th percentile), the heap
// allocations of frames in which no text or object changed, and the whole frame against drawing its list alone.
// An autopilot steers round the obstacles as a player would, so the run goes on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMain.h"
#include "RunnerAutopilot.h"
#include "app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/ManualClock.h"
#include "engine/text/Text.h"
#include "runner/EndlessRunnerGameTitleView.h"

namespace bw::bench {
namespace {

using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

class RunnerGame {
 public:
  RunnerGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brasswick-runner-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder");
    _data = pattern;
    AppOptions options;
    options.dataDir = _data;
    options.contentDir = FindContentFolder(ExePath());
    options.soundsDir = FindSoundsFolder(ExePath());
    options.seed = 1;
    options.headless = true;
    options.firstScene = "Runner";
    BackendOptions backend;
    backend.headless = true;
    backend.width = 1080;
    backend.height = 1920;
    std::string error;
    _backend = RenderBackend::Create(backend, error);
    if (!_backend) throw std::runtime_error("no headless back end: " + error);
    _app = std::make_unique<Application>(options, _clock);
    Camera::SetViewport(Engine(), Viewport{0, 0, 1080, 1920});
    _app->Start();
    for (int i = 0; i < 120 && !Controller(); ++i) Frame();
    EndlessRunnerController* controller = Controller();
    if (!controller) throw std::runtime_error("the runner did not set up");
    // Nine levels on: the road runs at its top speed.
    for (int level = 0; level < 9; ++level) controller->NextLevel();
    Start();
  }
  ~RunnerGame() {
    _app->Quit();
    Frame();
    _app.reset();
    std::error_code ec;
    std::filesystem::remove_all(_data, ec);
  }
  bw::Engine& Engine() { return _app->GetEngine(); }
  EndlessRunnerController* Controller() { return RunnerController(Engine()); }
  // From the title: the start tap, then the frames until the road moves.
  void Start() {
    for (int i = 0; i < 240; ++i) {
      EndlessRunnerController* c = Controller();
      if (c && c->CanMove()) return;
      auto titles = Engine().FindAll("Hud/Title");
      if (!titles.empty())
        if (auto* view = titles[0]->GetComponent<EndlessRunnerGameTitleView>())
          if (auto* screen = view->Screen(); screen && screen->IsFullyVisible()) screen->StartGame();
      Frame();
    }
    throw std::runtime_error("the run did not start");
  }
  void Frame() {
    _clock.Advance(1.0 / 60);
    _backend->BeginFrame(Engine());
    Engine().Tick(true);
  }
  void Submit() { _backend->Draw(Engine().Service<Renderer>().Current(), Engine().Service<Textures>()); }
  void Steer() { SteerRunner(Engine()); }
  // One frame of play: steering, the update with its draw list, and a new run after a crash.
  bool Playing() {
    EndlessRunnerController* c = Controller();
    if (c && c->CanMove()) return true;
    ++crashes;
    Start();
    return false;
  }
  uint64_t TextVersions() {
    uint64_t sum = 0;
    for (auto& scene : Engine().Scenes())
      scene->Visit([&](Object& o) {
        for (auto& component : o.Components())
          if (auto* text = dynamic_cast<Text*>(component.get())) sum += text->MeshVersion();
      });
    return sum;
  }
  size_t ObjectCount() {
    size_t count = 0;
    for (auto& scene : Engine().Scenes()) scene->Visit([&](Object&) { ++count; });
    return count;
  }
  int crashes = 0;

 private:
  ManualClock _clock;
  std::filesystem::path _data;
  std::unique_ptr<Application> _app;
  std::unique_ptr<RenderBackend> _backend;
};

double Percentile99(std::vector<double>& micros) {
  if (micros.empty()) return 0;
  const size_t at = micros.size() * 99 / 100;
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(at), micros.end());
  return micros[at];
}

void RunnerTopSpeed(benchmark::State& state) {
  RunnerGame game;
  std::vector<double> update;
  double whole = 0, submit = 0;
  uint64_t quietAllocs = 0, quietFrames = 0, worstQuiet = 0, busyAllocs = 0, busyFrames = 0;
  uint64_t texts = game.TextVersions();
  size_t objects = game.ObjectCount();
  for (auto _ : state) {
    state.PauseTiming();
    const bool playing = game.Playing();
    if (playing) game.Steer();
    texts = game.TextVersions();
    objects = game.ObjectCount();
    state.ResumeTiming();
    const uint64_t before = AllocationCount();
    const auto start = Clock::now();
    game.Frame();
    const auto built = Clock::now();
    game.Submit();
    const auto drawn = Clock::now();
    const uint64_t allocs = AllocationCount() - before;
    game.Submit();
    const auto end = Clock::now();
    state.PauseTiming();
    if (playing) {
      update.push_back(Micros(start, built));
      whole += Micros(start, drawn);
      submit += Micros(drawn, end);
      if (game.TextVersions() == texts && game.ObjectCount() == objects) {
        ++quietFrames;
        quietAllocs += allocs;
        worstQuiet = std::max(worstQuiet, allocs);
      } else {
        ++busyFrames;
        busyAllocs += allocs;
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
  state.counters["allocsBusy"] = busyFrames ? static_cast<double>(busyAllocs) / static_cast<double>(busyFrames) : 0;
  state.counters["crashes"] = game.crashes;
}
BENCHMARK(RunnerTopSpeed)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
}  // namespace bw::bench

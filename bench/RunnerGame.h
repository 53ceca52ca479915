// The runner on its own at its top speed, on a manual clock without a window: what the runner's benchmark times
// and the allocation test holds to nothing. A frame builds the draw list as a drawn frame does.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "RunnerAutopilot.h"
#include "app/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/ManualClock.h"
#include "engine/text/Fonts.h"
#include "engine/text/Text.h"
#include "runner/EndlessRunnerGameTitleView.h"

namespace bw::bench {

class RunnerGame {
 public:
  RunnerGame(const std::filesystem::path& content, const std::filesystem::path& sounds) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brasswick-runner-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder");
    _data = pattern;
    AppOptions options;
    options.dataDir = _data;
    options.contentDir = content;
    options.soundsDir = sounds;
    options.seed = 1;
    options.headless = true;
    options.firstScene = "Runner";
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
    Engine().Tick(true);
  }
  void Steer() { SteerRunner(Engine()); }
  // Whether the run goes on; after a crash, a new run from the title.
  bool Playing() {
    EndlessRunnerController* c = Controller();
    if (c && c->CanMove()) return true;
    ++crashes;
    Start();
    return false;
  }
  // What changes in a frame that lays text out again or makes or ends an object.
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
  // Changes in a frame that draws a glyph at a size for the first time, as a counter meeting a new digit does.
  size_t GlyphCount() { return Engine().Service<Fonts>().GlyphCount(); }
  int crashes = 0;

 private:
  ManualClock _clock;
  std::filesystem::path _data;
  std::unique_ptr<Application> _app;
};

}  // namespace bw::bench

// The game in a real window.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/Application.h"
#include "app/DesktopEvents.h"
#include "app/DeveloperConsoleWindow.h"
#include "app/FatalError.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/text/Fonts.h"
#include "platform/DataFolder.h"
#include "platform/LifeCycle.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopNotifier.h"
#include "platform/desktop/FileNotifications.h"
#include "platform/desktop/InstanceLock.h"
#include "platform/desktop/QuitSignals.h"

namespace {

int Refuse(const std::string& why) {
  bw::ShowFatalError("Brasswick cannot start", why);
  return 1;
}

// A mistake in the content stops the game where it is found, without the quit's save, so that a half-built world
// never overwrites what the files hold.
[[noreturn]] void StopOnContent(const std::string& problem, bool started) {
  bw::ShowFatalError(started ? "Brasswick has to stop" : "Brasswick cannot start", problem);
  std::_Exit(1);
}

// Frames come at the display's rate: vertical sync waits for it where there is one, and this sleeps out the rest
// of the frame where there is none (software drawing, a virtual display). A late frame starts the count afresh.
void PaceFrame(std::chrono::steady_clock::time_point& last, int refreshRate) {
  const auto frame = std::chrono::nanoseconds(1'000'000'000 / std::max(refreshRate, 1));
  const auto next = last + frame;
  const auto now = std::chrono::steady_clock::now();
  if (now < next) std::this_thread::sleep_until(next);
  last = now > next + frame ? now : next;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Brasswick, an idle-and-merge restaurant game."};
  std::string dataDir = bw::DefaultDataFolder().string(), contentDir, firstScene;
  cli.add_option("--data-dir", dataDir, "where saves and preferences live")->capture_default_str();
  cli.add_option("--content-dir", contentDir, "the content folder (default: the one beside the program)");
  cli.add_option("--first-scene", firstScene, "start in this scene instead of the game's own start-up");
  cli.set_version_flag("--version", std::string("brasswick ") + BRASSWICK_VERSION);
  CLI11_PARSE(cli, argc, argv);

  bw::AppOptions options;
  options.dataDir = dataDir;
  options.contentDir = contentDir.empty() ? bw::FindContentFolder(argv[0]) : std::filesystem::path(contentDir);
  options.soundsDir = bw::FindSoundsFolder(argv[0]);
  options.firstScene = firstScene;
  options.pictureCacheDir = bw::DefaultCacheFolder();
  if (options.contentDir.empty() || !std::filesystem::is_directory(options.contentDir))
    return Refuse("no content folder" + (contentDir.empty() ? std::string() : " at " + contentDir) +
                  "; give one with --content-dir");
  if (std::string why = bw::PrepareDataFolder(options.dataDir); !why.empty()) return Refuse(why);
  std::string error;
  auto lock = bw::InstanceLock::Acquire(options.dataDir, error);
  if (!lock) return Refuse(error);

  // Without a display the video layer would quietly fall back to drawing nowhere.
  if (!bw::HasDisplay()) return Refuse("no display to open the game's window on (DISPLAY is not set)");
  auto backend = bw::RenderBackend::Create(bw::BackendOptions{}, error);
  if (!backend) return Refuse("cannot open the game's window (" + error + ")");
  bw::Log::Notice("Window", "drawing with " + backend->RendererName());
  options.maxTextureSize = backend->MaxTextureSize();

  bw::DesktopClock clock;
  std::unique_ptr<bw::Application> app;
  try {
    app = std::make_unique<bw::Application>(options, clock);
  } catch (const bw::FontError& e) {
    return Refuse(std::string("a font is missing: ") + e.what());
  }
  if (std::string problem = app->ContentProblem(); !problem.empty()) StopOnContent(problem, false);
  bw::Engine& engine = app->GetEngine();
  bw::LifeCycle& life = app->GetLifeCycle();
  bw::QuitSignals signals(life);
  bw::DesktopEvents events(engine.Service<bw::Input>(), life);
  auto& console = engine.Service<bw::DeveloperConsoleWindow>();
  events.SetConsole(&console);
  console.SetTimeSkipper([&](double seconds) {
    life.SetPaused(true);
    clock.Skip(seconds);
    life.SetPaused(false);
  });
  app->Start();
  auto* scheduled = dynamic_cast<bw::FileNotifications*>(app->GetPlatform().notifications.get());
  bw::DesktopNotifier desktop("org.brasswick.Brasswick");

  auto last = std::chrono::steady_clock::now();
  const auto opened = last;
  long frames = 0;
  while (!life.QuitRequested()) {
    // While minimised the game sleeps, as a phone's would; the resume comes before the next frame.
    events.Pump(events.Minimised() ? 100 : 0, backend->PixelScale());
    // As on a phone, a notification shows only while the game is out of sight.
    if (events.Minimised() && scheduled && !life.QuitRequested())
      for (const auto& due : scheduled->TakeDue()) desktop.Show(due.title, due.text);
    if (life.QuitRequested() || events.Minimised()) continue;
    console.RunClicked();
    backend->BeginFrame(engine);
    engine.Tick(true);
    if (std::string problem = app->ContentProblem(); !problem.empty()) StopOnContent(problem, true);
    backend->Draw(engine.Service<bw::Renderer>().Current(), engine.Service<bw::Textures>());
    backend->Present();
    ++frames;
    PaceFrame(last, backend->RefreshRate());
  }
  app->Quit();
  engine.Tick(false);  // the save's completions and the last destructions
  app.reset();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
  bw::Log::Notice("Window", "closed after " + std::to_string(frames) + " frames in " +
                                std::to_string(static_cast<int>(seconds)) + " s at a display rate of " +
                                std::to_string(backend->RefreshRate()));
  return 0;
}

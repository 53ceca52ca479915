// Application set-up: picks the platform, then creates the engine with its services in the order they depend on
// each other.
#include "app/Application.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/DeveloperConsoleWindow.h"
#include "app/HandedOverFiles.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Textures.h"
#include "engine/routines/Routine.h"
#include "engine/text/Localization.h"
#include "engine/text/TextAssets.h"
#include "engine/tween/Tween.h"
#include "framework/behaviours/Singleton.h"
#include "framework/context/FrameworkInstall.h"
#include "framework/modules/ModulesManager.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/scenes/ScenesManager.h"
#include "liveops/notifications/NotificationsProvider.h"
#include "monetisation/rateus/RateUsModule.h"
#include "platform/LifeCycle.h"
#include "platform/Random.h"
#include "platform/Workers.h"
#include "platform/desktop/AnalyticsLogFile.h"
#include "platform/desktop/DataFolderFiles.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/FileNotifications.h"
#include "platform/desktop/FilePreferences.h"
#include "platform/desktop/StandInReviewService.h"
#include "platform/desktop/StandInUserReportService.h"
#include "platform/desktop/XdgLinkOpener.h"
#include "presentation/textutils/TextVisibleCharacters.h"
#include "primitives/random/RandomHelper.h"
#include "primitives/timers/TimerClock.h"
#include "services/analytics/AnalyticsProviders.h"
#include "services/support/SupportHelper.h"

namespace bw {
namespace {

// The playtest never starts a browser: it notes the link instead.
class NotedLinkOpener final : public LinkOpener {
 protected:
  bool Launch(const std::string& url) override {
    Log::Notice("Links", "would open " + url);
    return true;
  }
};

// The loaders that content needs beyond data assets and templates; the content check reads with the same ones.
// Written by the language popup whenever the player chooses.
constexpr const char* kLanguagePreference = "Language";

void InstallLoaders(Engine& engine, Assets& assets) {
  engine.Service<SpriteLoader>().Install(assets);
  RegisterAudioClipLoader(assets);
}
BW_CONTENT_SETUP(Application, InstallLoaders);

}  // namespace

Platform::~Platform() = default;

Application::Application(const AppOptions& options, Clock& clock) : _options(options) {
#if defined(__GLIBC__)
  // A picture's passing buffers (a few megabytes at most) come from the heap, which reuses their room for the next
  // one instead of mapping and faulting in fresh pages each time; beyond 1 MB free at its top it gives room back,
  // and atlas pages are mapped apart, so a restaurant change still does not grow the game.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
  std::unique_ptr<FileSystem> files = std::make_unique<DataFolderFiles>(_options.dataDir);
  if (_options.wrapFiles) files = _options.wrapFiles(std::move(files));
  _platform.files = std::move(files);
  // Their writes go through the save writer once it is there, so a pause does not wait on the disk for them.
  _platform.handedOver = std::make_unique<HandedOverFiles>(*_platform.files);
  _platform.preferences = std::make_unique<FilePreferences>(*_platform.handedOver);
  _platform.random = std::make_unique<PcgRandom>(_options.seed);
  auto reachability = std::make_unique<DesktopReachability>();
  // A headless run plays the same whatever the machine's network: always online, to stand-ins that answer at home.
  if (_options.headless) reachability->Force(Reach::ViaLocalArea);
  _platform.reachability = std::move(reachability);
  if (_options.headless) {
    _platform.links = std::make_unique<NotedLinkOpener>();
  } else {
    _platform.links = std::make_unique<XdgLinkOpener>();
  }
  _platform.review = std::make_unique<StandInReviewService>();
  // The schedule's due moments are read off the game's own clock, so a dated play writes the same file each run.
  _platform.notifications =
      std::make_unique<FileNotifications>(*_platform.handedOver, [&clock] { return clock.UtcMillis() / 1000; });
  _platform.push = std::make_unique<NotedPushMessaging>();
  _platform.reports = std::make_unique<StandInUserReportService>(*_platform.files);
  _platform.analytics = std::make_unique<AnalyticsLogFile>(*_platform.files);
  _platform.lifeCycle = std::make_unique<LifeCycle>();

  _engine = std::make_unique<Engine>(clock);
  Engine& engine = *_engine;
  engine.AddService<Workers>(engine);
  engine.AddService<Routines>(engine);
  // Before the asset store: authored assets (currencies) leave the frame lists when the store frees them.
  engine.Service<SingletonRegistry>();
  // The atlas's next rows are faulted in ahead, off the frame that places a popup's pictures there.
  Textures& textures = engine.AddService<Textures>();
  textures.SetWarming(true);
  engine.AddService<Atlas>(textures, Atlas::kPageSize, _options.maxTextureSize);
  Assets& assets = engine.AddService<Assets>(engine);
  InstallLoaders(engine, assets);
  engine.Service<SpriteLoader>().SetCacheFolder(_options.pictureCacheDir);
  // The earlier folder wins an address; the content is read once for all of them.
  std::vector<std::filesystem::path> roots;
  if (!_options.testContentDir.empty()) roots.push_back(_options.testContentDir);
  roots.push_back(_options.contentDir);
  if (!_options.soundsDir.empty()) roots.push_back(_options.soundsDir);
  assets.AddRoots(roots);
  InstallText(engine);  // a missing font throws FontError, which the programs turn into a refusal
  engine.AddService<Input>(engine);
  engine.AddService<PointerEvents>(engine);
  engine.AddService<Tweens>(engine);
  engine.AddService<Renderer>(engine);
  engine.AddService<DeveloperConsoleWindow>(engine);
  // The playtest never opens a sound device; the window opens the default one and runs silent without it.
  std::unique_ptr<AudioBackend> sound;
  if (!_options.headless)
    sound = Audio::OpenDefaultBackend();
  else if (_options.audioBackend)
    sound = _options.audioBackend();
  engine.AddService<Audio>(engine, sound ? std::move(sound) : std::make_unique<SilentBackend>());
  // The game's own services: save files, time, asset operations, scenes, lifetime counters and the pause hub.
  // Playtests, tests and benchmarks send nothing off the machine.
  std::optional<NetworkTimeServer> timeServer = _options.timeServer;
  if (!timeServer && _options.headless) timeServer = NetworkTimeServer{.host = ""};
  InstallFramework(engine, *_platform.files, *_platform.preferences, _platform.reachability.get(), timeServer);
  _platform.handedOver->Attach(engine.Service<SaveFiles>());
  // A tapped link in a text opens through the platform, which refuses anything but a web address.
  engine.AddService<LinkOpenerService>(*_platform.links);
  // The store's review, a stand-in here, answers at the start of a frame.
  engine.AddService<InAppReview>(*_platform.review);
  // Notifications are only ever scheduled for later; the stand-in writes them down in the data folder.
  engine.AddService<DeviceNotifications>(*_platform.notifications, *_platform.push);
  // Players' reports go to a stand-in that writes them into the data folder.
  engine.AddService<UserReports>(*_platform.reports);
  // Every analytics event is a line of the data folder's analytics log.
  engine.AddService<AnalyticsBackends>(*_platform.analytics);
  // Authored blocks (timers, random picks) have no engine of their own: they read this run's.
  engine.Service<RandomSource>().Use(_platform.random.get());
  TimerClock::Bind(&engine);
  _platform.lifeCycle->Attach(engine);
  // Preferences reach the disk when the game goes to the background and when it quits, after the game wrote them.
  Preferences& preferences = *_platform.preferences;
  // The language the player last chose; a name the terms no longer have leaves the first one.
  if (preferences.HasKey(kLanguagePreference))
    engine.Service<Localization>().SetLanguage(preferences.GetString(kLanguagePreference));
  _platform.lifeCycle->OnPause.Subscribe(engine, [&preferences](bool paused) {
    if (paused) preferences.Save();
  });
  _platform.lifeCycle->OnQuit.Subscribe(engine, [&preferences] { preferences.Save(); });
}

Application::~Application() {
  Quit();
  ClearModules();
  // Objects go first, while the services they use still exist; the platform goes after the engine. The clock
  // goes back to any game still running beside this one.
  const Engine* engine = _engine.get();
  _platform.handedOver->Detach();
  _engine.reset();
  TimerClock::Unbind(engine);
}

void Application::Start() {
  _engine->Service<ScenesManager>().OnBeforeSceneChange().Subscribe(*_engine,
                                                                    [this](const SceneInfo&) { NoteListedModules(); });
  const std::string first = _options.firstScene.empty() ? kBootScene : _options.firstScene;
  if (first == kBootScene) {
    // Setting up the first restaurant saves the records it reads or makes: the worker lands them, each file whole,
    // while this thread goes on building the restaurant.
    _startWrites.emplace(*_engine);
    // Once the scope has closed (at the latest in ClearModules, before the engine goes) the engine is not asked again.
    _engine->Service<ScenesManager>().OnStateChange().Subscribe(*_engine, [this] {
      if (_startWrites && _engine->Service<ScenesManager>().IsActive()) _startWrites.reset();
    });
  }
  if (SceneSource* source = _engine->GetSceneSource(); source && source->Exists(first)) {
    _engine->LoadScene(first, SceneLoadMode::Single);
  } else {
    Log::Error("Application", "no scene named " + first + " in " + _options.contentDir.string());
  }
}

void Application::ClearModules() {
  _startWrites.reset();  // a quit during the start writes its last saves at once, behind what the start queued
  // Controllers point into authored assets that the store frees in no particular order: they go first, last
  // set up first (also those whose set-up is still under way), and their saves land before the engine goes.
  auto* scenes = _engine->TryService<ScenesManager>();
  ModulesManager* list = scenes ? scenes->CurrentModulesManager() : nullptr;
  if (list) {
    auto modules = list->Modules();
    // Called from the destructor too: one module's failure is logged and the others still save.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
      if (Module* module = *it)
        Guarded([module] { return "clearing " + module->Key(); }, [module] { module->Clear(); });
  }
  // Then those that earlier lists left set up and this one does not hold.
  for (auto it = _listedModules.rbegin(); it != _listedModules.rend(); ++it)
    if (Module* module = it->Get(); module && module->IsSetup() && !(list && list->Exists(*module)))
      Guarded([module] { return "clearing " + module->Key(); }, [module] { module->Clear(); });
  _listedModules.clear();
  if (auto* saves = _engine->TryService<SaveFiles>()) saves->Flush();
}

void Application::NoteListedModules() {
  ModulesManager* list = _engine->Service<ScenesManager>().CurrentModulesManager();
  for (Module* module : list ? list->Modules() : std::vector<Module*>{})
    if (module && std::none_of(_listedModules.begin(), _listedModules.end(),
                               [module](const Handle<Module>& noted) { return noted.Get() == module; }))
      _listedModules.emplace_back(module);
}

void Application::Quit() {
  _platform.lifeCycle->RequestQuit();
  _platform.lifeCycle->Poll();
}

std::string Application::ContentProblem() const {
  const auto& errors = _engine->Service<Assets>().ContentErrors();
  if (errors.empty()) return {};
  std::string problem = "a mistake in the content: " + errors.front();
  if (errors.size() > 1) problem += " (and " + std::to_string(errors.size() - 1) + " more on the terminal)";
  return problem;
}

namespace {
// A program started by name from the path knows no folder of its own: the system says where it is.
std::filesystem::path ProgramFolder(const std::filesystem::path& exe) {
  std::error_code ec;
  if (!exe.has_parent_path())
    if (auto self = std::filesystem::read_symlink("/proc/self/exe", ec); !ec) return self.parent_path();
  return std::filesystem::weakly_canonical(exe, ec).parent_path();
}
}  // namespace

std::filesystem::path FindContentFolder(const std::filesystem::path& exe) {
  std::error_code ec;
  const auto bin = ProgramFolder(exe);
  for (auto dir = bin; !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "content", ec)) return dir / "content";
    if (dir == dir.parent_path()) break;
  }
  // An installed game keeps its content under the prefix's shared data, beside the folder of programs.
  if (const auto installed = bin.parent_path() / BRASSWICK_INSTALLED_DATA / "content";
      std::filesystem::is_directory(installed, ec))
    return installed;
  return {};
}

std::filesystem::path FindSoundsFolder(const std::filesystem::path& exe) {
  std::error_code ec;
  const auto bin = ProgramFolder(exe);
  for (const auto& candidate : {bin / "generated" / "audio", bin.parent_path() / "generated" / "audio",
                                bin.parent_path() / BRASSWICK_INSTALLED_DATA / "sounds"})
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  return {};
}

}  // namespace bw

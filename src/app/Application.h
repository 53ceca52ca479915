// Application: owns the engine and every feature; the one place that names them all and picks the platform.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Engine.h"
#include "framework/persistence/SaveFiles.h"
#include "platform/NetworkTime.h"

namespace bw {

class FileSystem;
class HandedOverFiles;
class Module;
class Preferences;
class Random;
class Reachability;
class LinkOpener;
class ReviewService;
class LocalNotifications;
class PushMessaging;
class UserReportService;
class AnalyticsService;
class LifeCycle;
class AudioBackend;

struct AppOptions {
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::filesystem::path testContentDir;  // may be absent; what it holds replaces the content of the same name
  std::filesystem::path soundsDir;       // the generated sounds; may be absent
  uint64_t seed = 0;
  bool headless = false;  // the playtest: no window, no sound device, no browser, no time server
  // Replaces the content's time server (an empty host: none); headless runs ask none unless one is given here.
  std::optional<NetworkTimeServer> timeServer;
  std::string firstScene;                 // empty: the game's own first scene
  std::filesystem::path pictureCacheDir;  // where rasterised pictures are kept between runs; empty: none
  int maxTextureSize = 0;  // the device's largest texture side, which the atlas's pages keep within; 0: no limit
  // Wraps the data folder's files, so a test can watch or refuse every write; empty keeps them as they are.
  std::function<std::unique_ptr<FileSystem>(std::unique_ptr<FileSystem>)> wrapFiles;
  // The sound device of a headless run, so a test can hear the game; empty: a silent one.
  std::function<std::unique_ptr<AudioBackend>()> audioBackend;
};

// The device services the game reaches, picked for the desktop or the playtest.
struct Platform {
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<HandedOverFiles> handedOver;  // the files of the preferences and the notifications
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Random> random;
  std::unique_ptr<Reachability> reachability;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<ReviewService> review;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<PushMessaging> push;
  std::unique_ptr<UserReportService> reports;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<LifeCycle> lifeCycle;
  ~Platform();
};

class Application {
 public:
  // The address of the first scene: it runs the first module list and opens the saved restaurant.
  static constexpr const char* kBootScene = "FirstScene";

  Application(const AppOptions& options, Clock& clock);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Engine& GetEngine() { return *_engine; }
  const AppOptions& Options() const { return _options; }
  Platform& GetPlatform() { return _platform; }
  LifeCycle& GetLifeCycle() { return *_platform.lifeCycle; }

  // Loads the first scene; it appears in a later frame.
  void Start();
  // Quits with a save, once: the window's close, a signal and the end of a playtest all come here.
  void Quit();
  // The first mistake met in the content ("file:line: field x: problem", with how many more), or empty: the
  // window stops on one rather than play a half-built world.
  std::string ContentProblem() const;

 private:
  void ClearModules();
  // Notes the modules of the list about to be left: some stay set up past it (the store through the runner).
  void NoteListedModules();

  AppOptions _options;
  Platform _platform;  // outlives the engine, whose features hold references into it
  std::unique_ptr<Engine> _engine;
  std::vector<Handle<Module>> _listedModules;  // every list's modules so far, in the order they were set up
  // From the start until the first restaurant is active, the saves its set-up asks for are written by the worker.
  std::optional<SaveFiles::InBackground> _startWrites;
};

// The content folder for a program at exe: "content" beside it or in a parent (the source tree), or the installed
// one (share/games/brasswick/content beside the program's folder), else empty.
std::filesystem::path FindContentFolder(const std::filesystem::path& exe);
// Where the build put the generated sounds for a program at exe (generated/audio beside its folder), or where they
// are installed (share/games/brasswick/sounds), else empty.
std::filesystem::path FindSoundsFolder(const std::filesystem::path& exe);

}  // namespace bw

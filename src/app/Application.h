// Application: owns the engine and every feature; the one place that names them all and picks the platform.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Engine.h"

namespace bw {

struct AppOptions {
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  std::filesystem::path soundsDir;  // the generated sounds; may be absent
  uint64_t seed = 0;
  bool headless = false;            // the playtest: no window, no sound device
};

class Application {
 public:
  // The address of the first scene.
  static constexpr const char* kBootScene = "Boot";

  Application(const AppOptions& options, Clock& clock);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Engine& GetEngine() { return *_engine; }
  const AppOptions& Options() const { return _options; }

  // Loads the first scene; it appears in a later frame.
  void Start();
  // Quits with a save, once; the destructor calls it when nobody did.
  void Quit();

 private:
  AppOptions _options;
  std::unique_ptr<Engine> _engine;
  bool _quit = false;
};

// The content folder for a program at exe: "content" beside it or in a parent (the source tree), else empty.
std::filesystem::path FindContentFolder(const std::filesystem::path& exe);
// Where the build put the generated sounds for a program at exe ("sounds" beside its folder), else empty.
std::filesystem::path FindSoundsFolder(const std::filesystem::path& exe);
// Makes the data folder and proves it writable; returns why not, or empty.
std::string PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace bw

// Application set-up: creates the engine with its services, in the order they depend on each other.
#include "app/Application.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"

namespace bw {

Application::Application(const AppOptions& options, Clock& clock)
    : _options(options), _engine(std::make_unique<Engine>(clock)) {
  _engine->AddService<Routines>(*_engine);
}

Application::~Application() {
  Quit();
  // Services go last: every object is destroyed while they still exist.
  _engine.reset();
}

void Application::Start() {
  if (SceneSource* source = _engine->GetSceneSource(); source && source->Exists(kBootScene)) {
    _engine->LoadScene(kBootScene, SceneLoadMode::Single);
  } else {
    Log::Error("Application", std::string("no scene named ") + kBootScene + " in " + _options.contentDir.string());
  }
}

void Application::Quit() {
  if (_quit) return;
  _quit = true;
  _engine->Quit();
}

std::filesystem::path FindContentFolder(const std::filesystem::path& exe) {
  std::error_code ec;
  for (auto dir = std::filesystem::weakly_canonical(exe, ec).parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "content", ec)) return dir / "content";
    if (dir == dir.parent_path()) break;
  }
  return {};
}

std::filesystem::path FindSoundsFolder(const std::filesystem::path& exe) {
  std::error_code ec;
  const auto bin = std::filesystem::weakly_canonical(exe, ec).parent_path();
  for (const auto& candidate : {bin / "sounds", bin.parent_path() / "sounds"})
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  return {};
}

std::string PrepareDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create the data folder " + folder.string() + ": " + ec.message();
  const auto probe = folder / ".write-test";
  {
    std::ofstream out(probe, std::ios::trunc);
    out << "ok";
    out.flush();
    if (!out) return "cannot write in the data folder " + folder.string();
  }
  std::filesystem::remove(probe, ec);
  return {};
}

}  // namespace bw

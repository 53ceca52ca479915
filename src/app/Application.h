// Application: owns the engine and every feature; the one place that names them all and picks the platform.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Engine.h"

namespace bw {

struct AppOptions {
  std::string dataDir;
  std::string contentDir;
  uint64_t seed = 0;
};

class Application {
 public:
  Application(const AppOptions& options, Clock& clock);
  ~Application();
  Engine& GetEngine() { return *_engine; }
  const AppOptions& Options() const { return _options; }

 private:
  AppOptions _options;
  std::unique_ptr<Engine> _engine;
};

}  // namespace bw

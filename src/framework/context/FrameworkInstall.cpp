// The order matters: later services read the earlier ones when they start.
#include "framework/context/FrameworkInstall.h"

#include "engine/assets/Assets.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/NumberCulture.h"
#include "framework/gamestate/GameStateCounters.h"
#include "framework/pause/PauseManager.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/scenes/ScenesManager.h"
#include "framework/time/TimeHelper.h"

namespace bw {

BW_REGISTER_TYPE(Asset, FrameworkSettings, "FrameworkSettings");

void FrameworkSettings::Describe(Fields& fields) {
  fields("_networkTimeHost", _networkTimeHost);
  fields("_networkTimePort", _networkTimePort);
  fields("_networkTimeTimeoutMs", _networkTimeTimeoutMs);
}

void InstallFramework(Engine& engine, FileSystem& files, Preferences& preferences, Reachability* reachability,
                      const std::optional<NetworkTimeServer>& timeServer) {
  Assets& assets = engine.Service<Assets>();
  engine.AddService<FrameworkContext>(files, preferences, reachability);
  // Before any view: a label that follows the language reads the new separator when it hears of the change.
  engine.Service<NumberCulture>();
  engine.AddService<SaveFiles>(engine, files);
  NetworkTimeServer server;
  if (timeServer) {
    server = *timeServer;
  } else if (assets.Exists(FrameworkSettings::kAddress, typeid(FrameworkSettings))) {
    if (auto* settings = assets.LoadNow<FrameworkSettings>(FrameworkSettings::kAddress)) server = settings->Server();
  }
  engine.AddService<TimeHelper>(engine, server);
  engine.Service<AssetsHelper>();
  engine.Service<ScenesManager>();
  engine.Service<GameStateCounters>();
  // The pause hub hears the engine's pause, resume and quit from the start.
  PauseManager::Instance(engine);
}

}  // namespace bw

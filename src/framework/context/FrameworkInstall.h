// Puts the framework's services on an engine that already has its workers, routines and asset store: the device
// services, save files, time, the asset helper over the store, scenes, the lifetime counters and the pause hub.
#pragma once
#include <optional>

#include "engine/assets/Asset.h"
#include "framework/context/FrameworkContext.h"
#include "platform/NetworkTime.h"

namespace bw {

// The framework's own settings, authored in content/framework.
class FrameworkSettings : public Asset {
 public:
  static constexpr const char* kAddress = "FrameworkSettings";
  void Describe(Fields& fields) override;
  NetworkTimeServer Server() const { return {_networkTimeHost, _networkTimePort, _networkTimeTimeoutMs}; }

 private:
  std::string _networkTimeHost = "pool.ntp.org";
  int32_t _networkTimePort = 123;
  int32_t _networkTimeTimeoutMs = 1000;
};

// A given time server replaces the one the settings name.
void InstallFramework(Engine& engine, FileSystem& files, Preferences& preferences, Reachability* reachability,
                      const std::optional<NetworkTimeServer>& timeServer = std::nullopt);

}  // namespace bw

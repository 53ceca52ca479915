// DebugConsoleMaxVideosAllowed: the console's switch between the current restaurant's own limits on rewarded videos
// (lines and buildings) and no limit at all.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/locations/MultiManagementModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleMaxVideosAllowed : public DebugConsoleHandler {
 public:
  static constexpr const char* kDisable = "(Misc) Disable Reduce Unlock Time Ads Limit!";
  static constexpr const char* kEnable = "(Misc) Enable Reduce Unlock Time Ads Limit!";
  void Describe(Fields& f) override { f.Required("_multiManagementModule", _multiManagementModule); }
  // Both act on the restaurant current when they run, found through the modules manager.
  static void DisableVideos(MultiManagementModule* module);
  static void EnableVideos(MultiManagementModule* module);

 protected:
  void Start() override;

 private:
  AssetRef<MultiManagementModule> _multiManagementModule;
};

}  // namespace bw

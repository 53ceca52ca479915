// The desktop's device services for one data folder, opened in the order that keeps a second game or an
// unwritable folder from touching anything.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/LifeCycle.h"
#include "platform/Random.h"
#include "platform/desktop/DataFolderFiles.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/FilePreferences.h"
#include "platform/desktop/InstanceLock.h"
#include "platform/desktop/XdgLinkOpener.h"

namespace bw {

class DesktopPlatform {
 public:
  // Creates the folder if needed, proves it writable, takes its instance lock, then reads the preferences.
  // Null with a message for the player in error when the game cannot run on this folder.
  static std::unique_ptr<DesktopPlatform> Open(const std::filesystem::path& dataFolder, uint64_t seed,
                                               std::string& error);

  DesktopClock clock;
  PcgRandom random;
  DataFolderFiles files;
  FilePreferences preferences;
  LifeCycle lifeCycle;
  DesktopReachability reachability;
  XdgLinkOpener links;

 private:
  DesktopPlatform(const std::filesystem::path& dataFolder, uint64_t seed, std::unique_ptr<InstanceLock> lock);
  std::unique_ptr<InstanceLock> _lock;  // held for as long as the services are in use
};

}  // namespace bw

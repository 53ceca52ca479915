// Opening the desktop's services.
#include "platform/desktop/DesktopPlatform.h"

#include "platform/DataFolder.h"

namespace bw {

// The preferences are built on files, so files must stay declared before them in the class.
DesktopPlatform::DesktopPlatform(const std::filesystem::path& dataFolder, uint64_t seed,
                                 std::unique_ptr<InstanceLock> lock)
    : random(seed), files(dataFolder), preferences(files), _lock(std::move(lock)) {}

std::unique_ptr<DesktopPlatform> DesktopPlatform::Open(const std::filesystem::path& dataFolder, uint64_t seed,
                                                       std::string& error) {
  // Each step guards the next: the constructor already deletes unfinished writes in the folder, so
  // it may run only once the lock is held.
  error = PrepareDataFolder(dataFolder);
  if (!error.empty()) return nullptr;
  auto lock = InstanceLock::Acquire(dataFolder, error);
  if (!lock) return nullptr;
  return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(dataFolder, seed, std::move(lock)));
}

}  // namespace bw

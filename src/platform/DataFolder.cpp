// Resolving the default data folder from the environment, and checking that it can be written.
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bw {

// Picks the folders for saves and caches from environment variables, proves by a trial write that
// a folder is usable, and names the platform chosen at compile time. The two default-folder
// functions work out a path and create nothing; creating is left to PrepareDataFolder, which
// returns a failure as text.
std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as missing: with XDG_DATA_HOME empty and HOME at
  // /home/player, the result is /home/player/.local/share/brasswick.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brasswick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "brasswick";
  return std::filesystem::current_path() / "brasswick-data";
}

std::filesystem::path DefaultCacheFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brasswick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "brasswick";
  return {};
}

std::string PrepareDataFolder(const std::filesystem::path& folder) {
  const std::string where = "the data folder " + folder.string();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "cannot create " + where + ": " + ec.message();
  if (!std::filesystem::is_directory(folder, ec)) return where + " is not a folder";
  // access() says nothing about read-only mounts or full disks; a real write does.
  const std::filesystem::path probe = folder / ".write-test";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write in " + where + ": " + std::strerror(errno);
  const bool written = ::write(fd, "ok", 2) == 2;
  // Kept before close and unlink, either of which may overwrite errno.
  const int saved = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return "cannot write in " + where + ": " + std::strerror(saved);
  return {};
}

// Android is tested before Linux because its compilers define __linux__ as well.
const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "Apple";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Desktop";
#endif
}

}  // namespace bw

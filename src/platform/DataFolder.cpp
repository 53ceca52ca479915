// Resolving the default data folder from the environment.
#include "platform/DataFolder.h"

#include <cstdlib>

namespace bw {

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brasswick";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "brasswick";
  return std::filesystem::current_path() / "brasswick-data";
}

}  // namespace bw

// The game's data folder: where saves, preferences and service logs live.
#pragma once
#include <filesystem>
#include <string>

namespace bw {

// The default data folder: $XDG_DATA_HOME/brasswick, else ~/.local/share/brasswick.
std::filesystem::path DefaultDataFolder();

}  // namespace bw

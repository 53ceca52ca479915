// The game's data folder: where saves, preferences and service logs live.
#pragma once
#include <filesystem>
#include <string>

namespace bw {

// The default data folder: $XDG_DATA_HOME/brasswick, else ~/.local/share/brasswick.
std::filesystem::path DefaultDataFolder();
// The default folder of what can be made again (rasterised pictures): $XDG_CACHE_HOME/brasswick, else
// ~/.cache/brasswick; empty when neither is known.
std::filesystem::path DefaultCacheFolder();

// Creates the folder when missing and proves that a file can be written there. Empty when it can; otherwise a
// message for the player naming the folder and the reason (the app then exits non-zero).
std::string PrepareDataFolder(const std::filesystem::path& folder);

// The name of the system the game runs on, as reports and analytics give it.
const char* PlatformName();

}  // namespace bw

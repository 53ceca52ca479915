// Writing 16-bit mono WAV files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

// Writes through a temporary file and a rename, so a build stopped midway never leaves half a sound behind.
void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int rate);

}  // namespace soundgen

// What the benchmarks' entry point hands on to them.
#pragma once
#include <filesystem>

namespace bw::bench {

// The running program's path, as it was started.
const std::filesystem::path& ExePath();

}  // namespace bw::bench

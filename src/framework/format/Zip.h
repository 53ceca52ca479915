// Zip: packing the save files for a report, and unpacking an archive into a folder it cannot leave.
#pragma once
#include "platform/ZipArchive.h"

namespace bw {

struct Zip {
  static std::string Compress(const std::filesystem::path& filename, const std::vector<std::filesystem::path>& files) {
    return ZipCompress(filename, files);
  }
  static std::vector<std::string> Decompress(std::string_view data, const std::filesystem::path& path,
                                             std::string& error) {
    return ZipDecompress(data, path, error);
  }
};

}  // namespace bw

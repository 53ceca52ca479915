// Zip archives of files, for bug reports: packing files under their bare names, and unpacking an archive into a
// folder without letting any entry leave it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Writes a Deflate archive at archive with each file under its bare name; an empty string, or why it failed.
std::string ZipCompress(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files);
// Extracts every entry of the archive held in data into folder; entries whose names would lead outside it
// (absolute, or climbing with "..") are skipped. Returns the names extracted, and why it failed in error.
std::vector<std::string> ZipDecompress(std::string_view data, const std::filesystem::path& folder, std::string& error);

}  // namespace bw

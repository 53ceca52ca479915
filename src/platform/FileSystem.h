// Files of the game's data folder. Paths are relative to the folder (or absolute inside it); a path that leaves
// the folder is refused. Safe to call from worker threads.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual const std::filesystem::path& Root() const = 0;
  virtual bool Exists(const std::string& path) const = 0;
  // The whole file, or nothing when it is missing or unreadable.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  // Replaces the file as a whole: a crash during the write leaves the old content.
  virtual bool Write(const std::string& path, std::string_view data) = 0;
  // Adds data at the end of the file, making it when missing: a crash during the write may cut off only what it
  // was adding. Without a faster way of its own, the file is written whole again.
  virtual bool Append(const std::string& path, std::string_view data) {
    std::string whole = Read(path).value_or("");
    whole += data;
    return Write(path, whole);
  }
  virtual bool Copy(const std::string& from, const std::string& to) = 0;
  virtual bool Move(const std::string& from, const std::string& to) = 0;
  // True when the file is gone afterwards (also when it never existed).
  virtual bool Delete(const std::string& path) = 0;
  // Names of the files in a folder of the data folder, sorted.
  virtual std::vector<std::string> List(const std::string& folder = {}) const = 0;
};

}  // namespace bw

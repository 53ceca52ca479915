// The data folder's files on a desktop file system; whole-file writes go through a temporary file and a rename.
// Links inside the folder are never followed, and a file larger than kMaxInputBytes reads as damaged.
#pragma once
#include <sys/types.h>

#include <atomic>

#include "platform/FileSystem.h"

namespace bw {

class DataFolderFiles final : public FileSystem {
 public:
  explicit DataFolderFiles(std::filesystem::path root);
  const std::filesystem::path& Root() const override { return _root; }
  bool Exists(const std::string& path) const override;
  std::optional<std::string> Read(const std::string& path) const override;
  bool Write(const std::string& path, std::string_view data) override;
  // Appends in place, unflushed: a log line is not worth a wait for the disk.
  bool Append(const std::string& path, std::string_view data) override;
  bool Copy(const std::string& from, const std::string& to) override;
  bool Move(const std::string& from, const std::string& to) override;
  bool Delete(const std::string& path) override;
  std::vector<std::string> List(const std::string& folder = {}) const override;

  // The full path for a data-folder path, or empty (after a warning) when it would leave the folder.
  std::filesystem::path Resolve(const std::string& path) const;
  // Suffix of the temporary files that a write leaves behind when the process dies during it.
  static constexpr std::string_view kPartialSuffix = ".partial";
  // The process that writes through a temporary file of this name ("NAME.PID-N.partial"), or nothing when the
  // name is not one of ours.
  static std::optional<pid_t> PartialWriter(const std::string& name);

 private:
  // Deletes the temporary files of writers that died mid-write, leaving their records as they were.
  void RemoveStalePartials();
  // Whether a folder or file on the way from the root to full is a symbolic link (logged): saves are read and
  // written only where the data folder really is.
  bool ThroughLink(const std::filesystem::path& full) const;

  std::filesystem::path _root;
  std::atomic<uint64_t> _writes{0};
};

// Writes data to path through a temporary file beside it, flushed to the disk before the rename, so that any
// crash leaves either the old or the new content. Returns an empty string or the reason of the failure.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view data, uint64_t unique = 0);

}  // namespace bw

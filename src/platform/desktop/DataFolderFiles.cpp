// The data folder's files.
#include "platform/desktop/DataFolderFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/content/InputLimits.h"
#include "engine/core/Log.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

// Writes all of data, through interruptions and short writes; false leaves the cause in errno.
bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // A short write is normal: with 10 bytes to go and 4 taken, the next turn offers the remaining
    // 6. An empty data never enters the loop and counts as written.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string WriteFileAtomically(const fs::path& path, std::string_view data, uint64_t unique) {
  std::error_code ec;
  // The error is ignored here because a folder that could not be made shows up as the failure to
  // create the temporary file below.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // The temporary file sits beside its target because rename cannot cross file systems. The
  // process id and the caller's number keep concurrent writers on separate files, and
  // PartialWriter reads the id back out of this name, so the two must change together.
  const fs::path temp = path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(unique) +
                        std::string(DataFolderFiles::kPartialSuffix);
  // A new file of our own: never one planted under the name, nor a link's target.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("cannot create ") + temp.string() + ": " + std::strerror(errno);
  if (!WriteAll(fd, data)) {
    // Taken before close and unlink, which may overwrite errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return "cannot write " + temp.string() + ": " + why;
  }
  // Without the flush a power cut after the rename can leave an empty file under the new name.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot flush " + temp.string() + ": " + why;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return "cannot replace " + path.string() + ": " + why;
  }
  // The rename is an entry in the folder, so the folder is flushed too, to make it survive a power
  // cut. This is best effort: the new content is already in place, and a failure here is not
  // reported.
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

// Resolve and ThroughLink compare paths by their text, so the root must be absolute and free of
// ".." before either is used.
DataFolderFiles::DataFolderFiles(fs::path root) : _root(fs::absolute(std::move(root)).lexically_normal()) {
  RemoveStalePartials();
}

std::optional<pid_t> DataFolderFiles::PartialWriter(const std::string& name) {
  if (!name.ends_with(kPartialSuffix)) return std::nullopt;
  const std::string stem = name.substr(0, name.size() - kPartialSuffix.size());
  const size_t dot = stem.rfind('.');
  const size_t dash = stem.rfind('-');
  // Needs a non-empty name before the last dot, at least one character between dot and dash, and
  // one after the dash.
  if (dot == std::string::npos || dot == 0 || dash == std::string::npos || dash < dot + 2 || dash + 1 == stem.size())
    return std::nullopt;
  auto digits = [&](size_t from, size_t to) {
    return std::all_of(stem.begin() + static_cast<ptrdiff_t>(from), stem.begin() + static_cast<ptrdiff_t>(to),
                       [](unsigned char c) { return std::isdigit(c); });
  };
  // Nine digits at most keep the number within pid_t, so stol cannot overflow. For
  // "save.json.1234-7.partial" the dot is at 9 and the dash at 14, which gives process 1234.
  if (!digits(dot + 1, dash) || !digits(dash + 1, stem.size()) || dash - dot - 1 > 9) return std::nullopt;
  return static_cast<pid_t>(std::stol(stem.substr(dot + 1, dash - dot - 1)));
}

void DataFolderFiles::RemoveStalePartials() {
  std::error_code ec;
  int removed = 0;
  // The walk uses error codes instead of exceptions: a missing root or an unreadable folder ends
  // it early, and what is left waits for a later start.
  for (auto it = fs::recursive_directory_iterator(_root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const auto writer = PartialWriter(it->path().filename().string());
    // A living writer (this process, or another game on the folder) may still rename its file into place.
    if (!writer || *writer == ::getpid() || ::kill(*writer, 0) == 0 || errno != ESRCH) continue;
    // Never renamed over its record: a write that did not finish is not known to be whole.
    if (std::error_code gone; fs::remove(it->path(), gone)) ++removed;
  }
  if (removed > 0)
    Log::Notice("Files", "removed " + std::to_string(removed) + " unfinished writes of games that were stopped");
}

// Works on the text alone, without touching the disk. With root /data, "a/../b" becomes /data/b
// and passes, while "a/../../b" becomes /b, which is "../b" from the root, and is refused. An
// absolute path passes if it lies under the root. Links are left to ThroughLink, so callers that
// open or change files need both checks.
fs::path DataFolderFiles::Resolve(const std::string& path) const {
  const fs::path given(path);
  const fs::path full = (given.is_absolute() ? given : _root / given).lexically_normal();
  const fs::path relative = full.lexically_relative(_root);
  if (path.empty() || relative.empty() || *relative.begin() == "..") {
    Log::Warn("Files", "refused a path outside the data folder: " + path);
    return {};
  }
  return full;
}

bool DataFolderFiles::ThroughLink(const fs::path& full) const {
  fs::path at = _root;
  std::error_code ec;
  // Each step from the root down is tested, since a link in the middle would redirect everything
  // below it. Parts that do not exist yet are not links, so a path whose folders are still to be
  // created passes.
  for (const auto& part : full.lexically_relative(_root)) {
    at /= part;
    if (fs::is_symlink(fs::symlink_status(at, ec))) {
      Log::Warn("Files", "refused a symbolic link in the data folder: " + at.string());
      return true;
    }
  }
  return false;
}

bool DataFolderFiles::Exists(const std::string& path) const {
  const fs::path full = Resolve(path);
  std::error_code ec;
  if (full.empty()) return false;
  // A link counts as there, so that reading it fails as damage and it is set aside.
  const auto status = fs::symlink_status(full, ec);
  return fs::is_regular_file(status) || fs::is_symlink(status);
}

std::optional<std::string> DataFolderFiles::Read(const std::string& path) const {
  const fs::path full = Resolve(path);
  if (full.empty() || ThroughLink(full)) return std::nullopt;
  const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Asked of the open descriptor, not the path, so the answer is about the very file that will be
  // read.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<uintmax_t>(info.st_size) > kMaxInputBytes) {
    ::close(fd);
    Log::Warn("Files", path + " holds " + std::to_string(info.st_size) + " bytes, more than any file the game writes");
    return std::nullopt;
  }
  std::string data(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  while (true) {
    // A full buffer must grow before the next read, because a read of zero bytes returns 0 and
    // would pass for the end of the file. A 10-byte file is read, grown to 4106, read again for 0,
    // then trimmed back to 10.
    if (done == data.size()) data.resize(done + 4096);  // the file may have grown since
    const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    // The limit is checked again because the file may grow past it after fstat.
    if (done > kMaxInputBytes) {
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  data.resize(done);
  return data;
}

bool DataFolderFiles::Write(const std::string& path, std::string_view data) {
  const fs::path full = Resolve(path);
  // Only the parent is checked: the rename replaces a link at the last name instead of writing
  // through it.
  if (full.empty() || ThroughLink(full.parent_path())) return false;
  if (std::string why = WriteFileAtomically(full, data, _writes.fetch_add(1)); !why.empty()) {
    Log::Error("Files", why);
    return false;
  }
  return true;
}

bool DataFolderFiles::Append(const std::string& path, std::string_view data) {
  const fs::path full = Resolve(path);
  if (full.empty() || ThroughLink(full.parent_path())) return false;
  std::error_code ec;
  if (full.has_parent_path()) fs::create_directories(full.parent_path(), ec);
  // Unlike Write, this opens the target itself, so O_NOFOLLOW has to refuse a link at the last
  // name. A failure partway leaves the bytes already added in place.
  const int fd = ::open(full.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Files", "cannot append to " + full.string() + ": " + std::strerror(errno));
    return false;
  }
  if (!WriteAll(fd, data)) {
    Log::Error("Files", "cannot append to " + full.string() + ": " + std::strerror(errno));
    ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

bool DataFolderFiles::Copy(const std::string& from, const std::string& to) {
  // Through Write, so a copy over an existing file is as safe as any other write.
  auto data = Read(from);
  if (!data) {
    Log::Warn("Files", "cannot copy missing " + from);
    return false;
  }
  return Write(to, *data);
}

bool DataFolderFiles::Move(const std::string& from, const std::string& to) {
  const fs::path a = Resolve(from), b = Resolve(to);
  if (a.empty() || b.empty() || ThroughLink(a.parent_path()) || ThroughLink(b.parent_path())) return false;
  std::error_code ec;
  if (b.has_parent_path()) fs::create_directories(b.parent_path(), ec);
  // Replaces an existing file at the target, and moves a link as a link, without following it.
  fs::rename(a, b, ec);
  if (ec) Log::Warn("Files", "cannot move " + from + " to " + to + ": " + ec.message());
  return !ec;
}

bool DataFolderFiles::Delete(const std::string& path) {
  const fs::path full = Resolve(path);
  if (full.empty() || ThroughLink(full.parent_path())) return false;
  std::error_code ec;
  // A file that is already gone is no error, so deleting it returns true.
  fs::remove(full, ec);
  if (ec) Log::Warn("Files", "cannot delete " + path + ": " + ec.message());
  return !ec;
}

std::vector<std::string> DataFolderFiles::List(const std::string& folder) const {
  // Resolve refuses an empty path, so the root is chosen here.
  const fs::path dir = folder.empty() ? _root : Resolve(folder);
  std::vector<std::string> names;
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return names;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || name.ends_with(kPartialSuffix)) continue;
    names.push_back(name);
  }
  // Directory order is unspecified; sorting gives callers a stable one.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace bw

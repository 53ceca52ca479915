// Cached pictures: a small header (mark, width, height) and the premultiplied rows, written beside and renamed in.
#include "engine/render/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace bw {
namespace {

// Leads each entry, and both readers refuse a file that starts otherwise. It goes to disk in the
// machine's own byte order, as do the sizes and the pixels.
constexpr uint32_t kMark = 0x31585042;  // "BPX1"
// Written and read as raw memory: three 4-byte fields, 12 bytes without padding. Changing the
// layout calls for a new mark, or entries already on disk would be misread.
struct Header {
  uint32_t mark = kMark;
  int32_t width = 0;
  int32_t height = 0;
};

// Passing an earlier result as `hash` continues it, as if both byte runs were one; empty input
// returns the seed unchanged. Overflow wraps, as unsigned arithmetic does.
uint64_t Fnv(std::string_view bytes, uint64_t hash = 1469598103934665603ull) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Guards the folder's counted size and its trimming, which a worker filling the cache shares with the main thread.
std::mutex& WriteMutex() {
  // One mutex for the whole process, so caches in different folders share it too.
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// The rasteriser's version seeds every key, so after a change of version the old entries are no
// longer found and stay until trimming takes them.
PictureCache::PictureCache(std::filesystem::path folder, uintmax_t limitBytes)
    : _folder(std::move(folder)), _salt(Fnv(RasteriserVersion())), _limit(limitBytes) {}

uint64_t PictureCache::Key(std::string_view fileBytes, int width, int height) const {
  // Hashed as two fixed-width numbers, so 1 x 23 and 12 x 3 stay distinct, which run-together
  // digits would not.
  const int32_t size[2] = {width, height};
  return Fnv(std::string_view(reinterpret_cast<const char*>(size), sizeof size), Fnv(fileBytes, _salt));
}

std::filesystem::path PictureCache::Entry(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(key));
  return _folder / name;
}

bool PictureCache::Read(uint64_t key, int width, int height, Pixels& out) const {
  // Only both zero means any size; 0 x 5 is refused below.
  const bool anySize = width == 0 && height == 0;
  if (!Enabled() || (!anySize && (width <= 0 || height <= 0))) return false;
  std::ifstream in(Entry(key), std::ios::binary);
  Header header;
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.mark != kMark) return false;
  if (anySize) {
    // Checked before the sizes reach the allocation below, which thus stays within 16384 x 16384 x
    // 4 bytes, 1 GiB.
    if (header.width <= 0 || header.height <= 0 || header.width > kLargestSide || header.height > kLargestSide)
      return false;
    width = header.width;
    height = header.height;
  }
  if (header.width != width || header.height != height) return false;
  // Filled apart from `out`, which keeps its old contents on every false return.
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<size_t>(width) * height);
  const auto bytes = static_cast<std::streamsize>(pixels.rgba.size() * sizeof(uint32_t));
  // Exactly the rows and nothing after them: a cut or overlong entry is not this picture.
  if (!in.read(reinterpret_cast<char*>(pixels.rgba.data()), bytes) || in.peek() != std::ifstream::traits_type::eof())
    return false;
  out = std::move(pixels);
  std::error_code ec;
  // Moves the entry to the young end of Trim's order. A failure here is ignored, as the pixels are
  // already good.
  std::filesystem::last_write_time(Entry(key), std::filesystem::file_time_type::clock::now(), ec);
  return true;
}

bool PictureCache::ReadInto(uint64_t key, int width, int height, uint32_t* first, size_t stride,
                            std::mutex* guard) const {
  // `stride` counts pixels, not bytes; one below the width would make rows overlap.
  if (!Enabled() || width <= 0 || height <= 0 || !first || stride < static_cast<size_t>(width)) return false;
  // The checks and the reads share one descriptor, so an entry renamed over this one meanwhile
  // cannot mix its rows in.
  const int fd = ::open(Entry(key).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const auto rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
  bool whole = false;
  Header header;
  struct stat info {};
  // Exactly the rows and nothing after them: a cut or overlong entry is not this picture.
  if (::fstat(fd, &info) == 0 &&
      static_cast<uintmax_t>(info.st_size) == sizeof header + rowBytes * static_cast<uintmax_t>(height) &&
      ::pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) && header.mark == kMark &&
      header.width == width && header.height == height) {
    // The rows go straight to their places, as many a call as the system takes.
    iovec rows[256];
    auto offset = static_cast<off_t>(sizeof header);
    whole = true;
    // A height of 600 takes three runs: 256, 256 and 88 rows.
    for (int row = 0; whole && row < height;) {
      const int count = std::min(height - row, static_cast<int>(std::size(rows)));
      for (int i = 0; i < count; ++i) rows[i] = {first + static_cast<size_t>(row + i) * stride, rowBytes};
      const auto want = static_cast<ssize_t>(rowBytes * static_cast<size_t>(count));
      // Declared inside the loop, so the guard is let go after each run and other users of the
      // page get a turn.
      std::unique_lock<std::mutex> hold;
      if (guard) hold = std::unique_lock(*guard);
      // A short read counts as a failure and ends the loop.
      whole = ::preadv(fd, rows, count, offset) == want;
      offset += want;
      row += count;
    }
    // A read counts as a use, for the trimming.
    if (whole) ::futimens(fd, nullptr);
  }
  ::close(fd);
  return whole;
}

bool PictureCache::Holds(uint64_t key, int width, int height) const {
  const bool anySize = width == 0 && height == 0;
  if (!Enabled() || (!anySize && (width <= 0 || height <= 0))) return false;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(Entry(key), ec);
  if (anySize) return !ec && size > sizeof(Header);
  // A 2 x 3 picture takes 12 + 24 = 36 bytes, and so does a 3 x 2 one: true does not promise that
  // Read will succeed.
  return !ec && size == sizeof(Header) + static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * 4;
}

// Needs WriteMutex held and `_bytes` already counted, both of which Write sees to.
void PictureCache::Trim(uintmax_t adding) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  *_bytes += adding;
  if (*_bytes <= _limit) return;
  std::vector<std::pair<fs::file_time_type, fs::path>> entries;
  for (const auto& e : fs::directory_iterator(_folder, ec))
    if (std::error_code kind; e.is_regular_file(kind)) entries.emplace_back(e.last_write_time(kind), e.path());
  // Oldest first; equal times fall back to the path.
  std::sort(entries.begin(), entries.end());
  for (const auto& [when, path] : entries) {
    if (*_bytes <= _limit / 2) break;
    const uintmax_t size = fs::file_size(path, ec);
    // Taking off no more than the count holds keeps the unsigned number from wrapping round to a
    // huge one.
    if (!ec && fs::remove(path, ec)) *_bytes -= std::min(size, *_bytes);
  }
}

void PictureCache::Write(uint64_t key, const Pixels& pixels) const {
  if (!Enabled() || pixels.width <= 0 || pixels.height <= 0) return;
  std::error_code ec;
  // A failure is not checked here: the file below then cannot be opened, and the flush reports it.
  std::filesystem::create_directories(_folder, ec);
  const std::filesystem::path entry = Entry(key);
  // A name of this process's and thread's own, so two writers filling the cache never write into one file.
  const std::filesystem::path temp =
      entry.string() + "." + std::to_string(::getpid()) + "-" +
      std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000000) + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const Header header{kMark, pixels.width, pixels.height};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.rgba.data()),
              static_cast<std::streamsize>(pixels.rgba.size() * sizeof(uint32_t)));
    // A failed open or write leaves the stream in a failed state, so this one check covers them
    // all.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  // Within one folder the rename replaces an old entry in a single step, so a reader finds the old
  // or the new one whole.
  std::filesystem::rename(temp, entry, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return;
  }
  // Taken only now, so several threads can write their files side by side.
  const std::lock_guard lock(WriteMutex());
  uintmax_t adding = sizeof(Header) + pixels.rgba.size() * sizeof(uint32_t);
  if (!_bytes) {
    // Counted once, with the first entry this run adds in it.
    _bytes = 0;
    // The new entry is already in the folder and the scan below counts it; adding it again would
    // count it twice.
    adding = 0;
    for (const auto& e : std::filesystem::directory_iterator(_folder, ec))
      if (std::error_code size; e.is_regular_file(size) && e.path().extension() != ".part")
        *_bytes += e.file_size(size);
  }
  Trim(adding);
}

}  // namespace bw

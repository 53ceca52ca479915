// PictureCache: rasterised pictures kept on disk under a key of the picture file's bytes, the size asked for and
// the rasteriser's build, so a later start reads pixels instead of rasterising them again. Any entry that does not
// read back whole is a miss; a changed picture is a new key, never stale pixels.
#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ImageFile.h"

namespace bw {

class PictureCache {
 public:
  // Every window size has its own pictures: past this the entries least recently used go, down to half of it.
  static constexpr uintmax_t kLimitBytes = 256ull << 20;
  // The largest side an entry read at the size kept may have: a bigger header is junk.
  static constexpr int kLargestSide = 16384;

  // An empty folder keeps nothing.
  explicit PictureCache(std::filesystem::path folder = {}, uintmax_t limitBytes = kLimitBytes);
  bool Enabled() const { return !_folder.empty(); }
  const std::filesystem::path& Folder() const { return _folder; }

  // The key of a picture file's bytes rasterised at width x height.
  uint64_t Key(std::string_view fileBytes, int width, int height) const;
  // The pixels kept under the key when they read back whole at width x height (0 x 0: at the size kept, for a
  // picture whose size is known only once drawn); a read counts as a use.
  bool Read(uint64_t key, int width, int height, Pixels& out) const;
  // The same, read straight into rows `stride` pixels apart from `first` on (a texture's page); on false, what
  // they hold is undefined. With guard, each run of rows is written holding it (a page that others read meanwhile).
  bool ReadInto(uint64_t key, int width, int height, uint32_t* first, size_t stride, std::mutex* guard = nullptr) const;
  // Whether an entry of width x height (0 x 0: of any size) is kept under the key (by its size on disk, without
  // reading it).
  bool Holds(uint64_t key, int width, int height) const;
  // Keeps the pixels under the key; a failed write only costs a later start the rasterising. Safe from several
  // threads at once.
  void Write(uint64_t key, const Pixels& pixels) const;

 private:
  std::filesystem::path Entry(uint64_t key) const;
  // Removes the entries least recently used while the folder holds more than the limit.
  void Trim(uintmax_t adding) const;
  std::filesystem::path _folder;
  uint64_t _salt;
  uintmax_t _limit;
  mutable std::optional<uintmax_t> _bytes;  // the folder's size, counted at the first write of a run
};

}  // namespace bw

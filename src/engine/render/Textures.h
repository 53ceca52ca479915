// Textures kept as RGBA pixels on the CPU; each back end uploads what changed since it last looked.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Engine.h"

namespace bw {

// A rectangle of pixels written by one update, and the versions before and after it.
struct TextureChange {
  uint64_t from = 0, to = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// Pixel storage straight from calloc, whose large blocks come as fresh zero pages: a new 16 MB atlas page costs
// no clearing pass, and its memory is touched only where pictures land. Growing never leaves old values behind,
// since the pixels are sized once, at creation.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t) { std::free(p); }
  // Value-initialising construction is left to calloc's zeroes.
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    if constexpr (sizeof...(A) > 0) ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

struct TextureData {
  // The changes kept per texture: a back end that saw the version before the oldest uploads only rectangles.
  static constexpr size_t kKeptChanges = 64;

  int width = 0;
  int height = 0;
  std::vector<uint32_t, ZeroedAllocator<uint32_t>>
      pixels;            // RGBA8, premultiplied alpha, rows top to bottom (byte order r, g, b, a)
  uint64_t version = 0;  // unique across the store and bumps on every change, so a reused id re-uploads
  uint64_t blankAt = 0;  // created without pixels at this version (0: with them): the rest reads as nothing
  bool linear = true;    // filtered when scaled
  std::vector<TextureChange> changes;  // the latest updates, oldest first

  // The smallest rectangle that holds every change after version `seen` (older changes fold together, so it may
  // hold a little more); false when `seen` was never this texture's, and the whole texture must go up.
  bool ChangedSince(uint64_t seen, int& x, int& y, int& w, int& h) const;
};

class Textures : public EngineService {
 public:
  Textures();
  ~Textures() override;
  static constexpr bool kMadeOnFirstUse = true;

  TextureId Create(int width, int height, const uint32_t* rgba = nullptr);
  void Update(TextureId id, int x, int y, int width, int height, const uint32_t* rgba);
  // The same for a picture framed by `padding` pixels on each side that repeat its outermost rows and columns,
  // written straight into the texture: (x, y) is the frame's corner, width x height the picture's own size.
  void UpdatePadded(TextureId id, int x, int y, int width, int height, const uint32_t* rgba, int padding);
  // The same with the picture written in place by fill, handed its first pixel and the row stride in pixels, so a
  // large picture read from disk lands on the page without a buffer between; false, with no change noted, when
  // fill fails or the frame does not fit.
  template <class Fill>
  bool FillPadded(TextureId id, int x, int y, int width, int height, int padding, Fill&& fill) {
    size_t stride = 0;
    uint32_t* first = Lend(id, x, y, width, height, padding, stride);
    if (!first || !fill(first, stride)) return false;
    Pad(id, x, y, width, height, padding);
    return true;
  }
  // Rows lent to a writer on another thread (a large picture read from disk while frames go on): the first pixel
  // of the width x height picture inside a frame of `padding` at (x, y), and the row stride, or null when the frame
  // does not fit. Only those rows are written elsewhere, under OtherWriters(); Written pads them afterwards.
  uint32_t* Lend(TextureId id, int x, int y, int width, int height, int padding, size_t& stride);
  // The lent picture is whole: its edges are repeated into the padding and the change is noted, on this thread.
  void Written(TextureId id, int x, int y, int width, int height, int padding);
  // Held by a writer elsewhere while it writes lent rows, and by whatever reads pixels on another block's behalf
  // (a back end uploading a rectangle or a whole page that may span lent rows), so no byte is read mid-write.
  std::mutex& OtherWriters() const { return _otherWriters; }
  void Release(TextureId id);
  // Gives the memory under runs of pixels that hold nothing (index ranges [first, second) of the rows laid end to
  // end) back to the system, in the whole memory pages they cover; those pixels then read as transparent. No
  // version changes: what a back end already holds is as good, since nothing is drawn from there.
  void Discard(TextureId id, const std::vector<std::pair<size_t, size_t>>& runs);
  // Has the memory under rows [row, row + rows) of a texture faulted in, writable, by a thread of the store's own,
  // so the frame that first writes pictures there takes no page faults (a fault on memory that a whole-page upload
  // has read also stops every core the game runs on). A later call for the texture replaces one still waiting.
  // Nothing until SetWarming(true), nor where the system cannot (Warming() then stays false).
  void Warm(TextureId id, int row, int rows);
  void SetWarming(bool on);
  bool Warming() const { return _warming; }
  // Blocks until every warming asked for has been done (for tests).
  void WaitWarmed();
  const TextureData* Get(TextureId id) const;
  // Every live texture id.
  std::vector<TextureId> Ids() const;
  // One past the highest id ever handed out; back ends walk 0 to this with Get, which allocates nothing.
  TextureId IdLimit() const { return static_cast<TextureId>(_textures.size()); }

 private:
  // The pixel at (x, y) of a texture that holds the whole rectangle, or null.
  uint32_t* Writable(TextureId id, int x, int y, int width, int height);
  // Repeats the outermost rows and columns of the picture inside the frame into it, and notes the change.
  void Pad(TextureId id, int x, int y, int width, int height, int padding);
  // Bumps the version and notes the rectangle a write covered.
  void Changed(TextureData& t, int x, int y, int width, int height);
  std::vector<std::unique_ptr<TextureData>> _textures;  // index = id; null when released
  uint64_t _versions = 0;
  mutable std::mutex _otherWriters;

  // Bytes of one texture's memory still to fault in; at most one a texture.
  struct WarmJob {
    TextureId id;
    uintptr_t from, to;
  };
  void WarmLoop();
  std::atomic<bool> _warming = false;  // off for good where the system cannot fault memory in ahead
  // Held while the thread faults memory in and while memory is freed or handed back, so it never touches memory
  // that has gone; taken before _warmQueue.
  std::mutex _warmMemory;
  std::mutex _warmQueue;  // the jobs and the stop flag
  std::condition_variable _warmWake, _warmIdle;
  std::vector<WarmJob> _warmJobs;
  bool _warmStopping = false, _warmBusy = false;
  std::thread _warmThread;
};

}  // namespace bw

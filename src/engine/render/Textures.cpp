// CPU-side texture store.
#include "engine/render/Textures.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace bw {

// Holds each texture's pixels in a slot whose index is its id, and records what every write
// changed so that a reader can fetch just that rectangle. Writes end in Changed, which takes a new
// version from one counter for the whole store and appends the rectangle; ChangedSince later joins
// the rectangles after a version the reader has seen. Slot 0 is a single white pixel that writes
// and Release refuse. A separate thread faults memory in ahead of use; it works from raw
// addresses, so Release and Discard take _warmMemory first, and where both locks are held
// _warmMemory comes before _warmQueue.
Textures::Textures() {
  auto white = std::make_unique<TextureData>();
  white->width = white->height = 1;
  white->pixels = {0xffffffffu};
  white->version = ++_versions;
  _textures.push_back(std::move(white));
}

TextureId Textures::Create(int width, int height, const uint32_t* rgba) {
  auto texture = std::make_unique<TextureData>();
  texture->width = width;
  texture->height = height;
  texture->pixels.resize(static_cast<size_t>(width) * height);
  if (rgba) std::memcpy(texture->pixels.data(), rgba, texture->pixels.size() * 4);
  // Counting across the store means a texture put in a reused slot has a version its predecessor
  // never had.
  texture->version = ++_versions;
  if (!rgba) texture->blankAt = texture->version;
  texture->changes.reserve(TextureData::kKeptChanges);  // a glyph's first drawing then notes its change in place
  // The search starts at 1 because slot 0 is never empty; the lowest released id is handed out
  // again.
  for (size_t i = 1; i < _textures.size(); ++i)
    if (!_textures[i]) {
      _textures[i] = std::move(texture);
      return static_cast<TextureId>(i);
    }
  _textures.push_back(std::move(texture));
  return static_cast<TextureId>(_textures.size() - 1);
}

void Textures::Update(TextureId id, int x, int y, int width, int height, const uint32_t* rgba) {
  if (id == 0 || id >= _textures.size() || !_textures[id]) return;
  TextureData& t = *_textures[id];
  if (x < 0 || y < 0 || x + width > t.width || y + height > t.height) return;
  for (int row = 0; row < height; ++row)
    std::memcpy(&t.pixels[static_cast<size_t>(y + row) * t.width + x], rgba + static_cast<size_t>(row) * width,
                static_cast<size_t>(width) * 4);
  Changed(t, x, y, width, height);
}

void Textures::UpdatePadded(TextureId id, int x, int y, int width, int height, const uint32_t* rgba, int padding) {
  if (id == 0 || id >= _textures.size() || !_textures[id] || width <= 0 || height <= 0 || padding < 0) return;
  TextureData& t = *_textures[id];
  const int fullW = width + 2 * padding, fullH = height + 2 * padding;
  if (x < 0 || y < 0 || x + fullW > t.width || y + fullH > t.height) return;
  for (int row = 0; row < fullH; ++row) {
    // The clamp repeats the edge rows: with height 3 and padding 2, rows 0 to 6 read source rows
    // 0, 0, 0, 1, 2, 2, 2.
    const uint32_t* from = rgba + static_cast<size_t>(std::clamp(row - padding, 0, height - 1)) * width;
    uint32_t* to = &t.pixels[static_cast<size_t>(y + row) * t.width + x];
    std::fill(to, to + padding, from[0]);
    std::memcpy(to + padding, from, static_cast<size_t>(width) * 4);
    std::fill(to + padding + width, to + fullW, from[width - 1]);
  }
  Changed(t, x, y, fullW, fullH);
}

uint32_t* Textures::Writable(TextureId id, int x, int y, int width, int height) {
  if (id == 0 || id >= _textures.size() || !_textures[id]) return nullptr;
  TextureData& t = *_textures[id];
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > t.width || y + height > t.height) return nullptr;
  return &t.pixels[static_cast<size_t>(y) * t.width + x];
}

uint32_t* Textures::Lend(TextureId id, int x, int y, int width, int height, int padding, size_t& stride) {
  if (width <= 0 || height <= 0 || padding < 0) return nullptr;
  uint32_t* origin = Writable(id, x, y, width + 2 * padding, height + 2 * padding);
  if (!origin) return nullptr;
  stride = static_cast<size_t>(_textures[id]->width);
  // With a stride of 256 and padding 2 the picture starts 514 pixels after the frame's corner.
  return origin + static_cast<size_t>(padding) * stride + static_cast<size_t>(padding);
}

void Textures::Written(TextureId id, int x, int y, int width, int height, int padding) {
  // Checked again because the texture may have been released since Lend, and Pad itself checks
  // nothing.
  if (width <= 0 || height <= 0 || padding < 0 || !Writable(id, x, y, width + 2 * padding, height + 2 * padding))
    return;
  Pad(id, x, y, width, height, padding);
}

void Textures::Pad(TextureId id, int x, int y, int width, int height, int padding) {
  TextureData& t = *_textures[id];
  const auto stride = static_cast<size_t>(t.width);
  const int fullW = width + 2 * padding, fullH = height + 2 * padding;
  uint32_t* frame = &t.pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
  // The sides go first, over the picture's own rows, so the whole rows copied below already carry
  // the corners.
  for (int row = padding; row < padding + height; ++row) {
    uint32_t* line = frame + static_cast<size_t>(row) * stride;
    std::fill(line, line + padding, line[padding]);
    std::fill(line + padding + width, line + fullW, line[padding + width - 1]);
  }
  for (int row = 0; row < padding; ++row) {
    std::memcpy(frame + static_cast<size_t>(row) * stride, frame + static_cast<size_t>(padding) * stride,
                static_cast<size_t>(fullW) * 4);
    std::memcpy(frame + static_cast<size_t>(fullH - 1 - row) * stride,
                frame + static_cast<size_t>(padding + height - 1) * stride, static_cast<size_t>(fullW) * 4);
  }
  Changed(t, x, y, fullW, fullH);
}

void Textures::Changed(TextureData& t, int x, int y, int width, int height) {
  const uint64_t from = t.version;
  t.version = ++_versions;
  // A full list folds its two oldest changes into their bounding rectangle, so a back end that saw a version
  // before a burst of changes (a popup's glyphs) still uploads a rectangle, not the whole page.
  if (t.changes.size() >= TextureData::kKeptChanges) {
    TextureChange& oldest = t.changes[0];
    const TextureChange& next = t.changes[1];
    // The far edges are taken before x and y move. A 10x10 change at (0, 0) and a 4x4 one at (20,
    // 5) fold into 24x10 at (0, 0).
    const int x1 = std::max(oldest.x + oldest.width, next.x + next.width);
    const int y1 = std::max(oldest.y + oldest.height, next.y + next.height);
    oldest.x = std::min(oldest.x, next.x);
    oldest.y = std::min(oldest.y, next.y);
    oldest.width = x1 - oldest.x;
    oldest.height = y1 - oldest.y;
    // The fold keeps the older start and takes the newer end, so the list still has no gap between
    // one change and the next.
    oldest.to = next.to;
    t.changes.erase(t.changes.begin() + 1);
  }
  t.changes.push_back({from, t.version, x, y, width, height});
}

// Finds the change whose version span holds `seen`, then joins it with all later ones. The span
// excludes its end, so the current version matches nothing and gives false, as does a version from
// before the creation or from a previous texture under this id.
bool TextureData::ChangedSince(uint64_t seen, int& x, int& y, int& w, int& h) const {
  // A folded change spans several versions: one that began at or before `seen` covers what came after it.
  auto first = changes.begin();
  while (first != changes.end() && !(first->from <= seen && seen < first->to)) ++first;
  if (first == changes.end()) return false;
  int x0 = width, y0 = height, x1 = 0, y1 = 0;
  for (auto c = first; c != changes.end(); ++c) {
    x0 = std::min(x0, c->x);
    y0 = std::min(y0, c->y);
    x1 = std::max(x1, c->x + c->width);
    y1 = std::max(y1, c->y + c->height);
  }
  x = x0;
  y = y0;
  w = std::max(x1 - x0, 0);
  h = std::max(y1 - y0, 0);
  return true;
}

void Textures::Release(TextureId id) {
  if (id == 0 || id >= _textures.size()) return;
  // Waits for the chunk being faulted in, and keeps the next from starting until the pixels are
  // freed. The waiting job goes too, as it holds addresses inside them.
  const std::lock_guard memory(_warmMemory);
  {
    const std::lock_guard queue(_warmQueue);
    std::erase_if(_warmJobs, [id](const WarmJob& job) { return job.id == id; });
  }
  _textures[id].reset();
}

Textures::~Textures() {
  {
    const std::lock_guard queue(_warmQueue);
    // Set under the lock, so the thread can't miss it between testing the condition and going to
    // sleep; the join then comes before the members it uses are destroyed.
    _warmStopping = true;
  }
  _warmWake.notify_all();
  if (_warmThread.joinable()) _warmThread.join();
}

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
namespace {
// Whether the system faults memory in when asked: an emulator may answer the request and do nothing.
bool FaultsInWhenAsked() {
  static const bool asked = [] {
    const size_t bytes = 16 * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* probe = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) return false;
    // One byte a page, whose lowest bit mincore sets for a page in memory; all 16 must have it, so
    // a call that merely reports success does not count.
    unsigned char in[16] = {};
    const bool done = ::madvise(probe, bytes, MADV_POPULATE_WRITE) == 0 && ::mincore(probe, bytes, in) == 0;
    ::munmap(probe, bytes);
    return done && std::all_of(std::begin(in), std::end(in), [](unsigned char c) { return (c & 1) != 0; });
  }();
  return asked;
}
}  // namespace
#endif

void Textures::SetWarming(bool on) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // Switching off only makes Warm return early: jobs already queued still run, and the thread
  // stays until the destructor.
  _warming = on && FaultsInWhenAsked();
  if (_warming && !_warmThread.joinable()) {
    _warmJobs.reserve(8);
    _warmThread = std::thread([this] { WarmLoop(); });
  }
#else
  (void)on;
#endif
}

void Textures::Warm(TextureId id, int row, int rows) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (!_warming || id == 0 || id >= _textures.size() || !_textures[id] || rows <= 0) return;
  const TextureData& t = *_textures[id];
  const int first = std::clamp(row, 0, t.height), last = std::clamp(row + rows, 0, t.height);
  if (first >= last) return;
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<uintptr_t>(t.pixels.data());
  // Rounded outwards to whole pages, so the first and last rows are covered in full: with
  // 4096-byte pages, bytes 5000 to 9000 become 4096 to 12288.
  const uintptr_t from = (base + static_cast<size_t>(first) * t.width * 4) / page * page;
  const uintptr_t to = (base + static_cast<size_t>(last) * t.width * 4 + page - 1) / page * page;
  {
    const std::lock_guard queue(_warmQueue);
    std::erase_if(_warmJobs, [id](const WarmJob& job) { return job.id == id; });
    _warmJobs.push_back({id, from, to});
  }
  _warmWake.notify_one();
#else
  (void)id;
  (void)row;
  (void)rows;
#endif
}

void Textures::WaitWarmed() {
  std::unique_lock queue(_warmQueue);
  // The busy flag covers the last chunk, whose job leaves the list before its memory is faulted
  // in.
  _warmIdle.wait(queue, [this] { return _warmJobs.empty() && !_warmBusy; });
}

void Textures::WarmLoop() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // A few memory pages at a time, so freeing a texture or handing memory back waits for no more than that.
  constexpr uintptr_t kChunk = 64 << 10;
  for (;;) {
    {
      std::unique_lock queue(_warmQueue);
      _warmWake.wait(queue, [this] { return _warmStopping || !_warmJobs.empty(); });
      if (_warmStopping) return;
    }
    // _warmQueue was let go first, since holding it here would reverse the lock order and could
    // deadlock with Release.
    const std::lock_guard memory(_warmMemory);
    uintptr_t from = 0, to = 0;
    {
      const std::lock_guard queue(_warmQueue);
      // Release may have removed the job between the two locks.
      if (_warmJobs.empty()) continue;
      WarmJob& job = _warmJobs.front();
      from = job.from;
      to = std::min(job.to, job.from + kChunk);
      // The job moves on before the work: 163840 bytes go as 65536, 65536 and 32768, with
      // _warmMemory let go between them.
      job.from = to;
      if (job.from >= job.to) _warmJobs.erase(_warmJobs.begin());
      _warmBusy = true;
    }
    // Faulting in never changes a byte, so rows the game writes meanwhile keep what it wrote.
    const bool done = ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0;
    const std::lock_guard queue(_warmQueue);
    _warmBusy = false;
    // A system without it answers EINVAL: warming stops there.
    if (!done && errno == EINVAL) {
      _warming = false;
      _warmJobs.clear();
    }
    if (_warmJobs.empty()) _warmIdle.notify_all();
  }
#endif
}

void Textures::Discard(TextureId id, const std::vector<std::pair<size_t, size_t>>& runs) {
#if defined(__unix__) && defined(MADV_DONTNEED)
  if (id == 0 || id >= _textures.size() || !_textures[id]) return;
  auto& pixels = _textures[id]->pixels;
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto base = reinterpret_cast<uintptr_t>(pixels.data());
  // Keeps the thread from faulting the same pages back in while they are handed over.
  const std::lock_guard memory(_warmMemory);
  for (const auto& [first, last] : runs) {
    if (last > pixels.size() || first >= last) continue;
    // Only pages wholly inside the run: their neighbours may hold pixels in use.
    const uintptr_t from = (base + first * sizeof(uint32_t) + page - 1) / page * page;
    // Rounded inwards: with 4096-byte pages, bytes 5000 to 13000 give back just 8192 to 12288, and
    // 5000 to 9000 nothing.
    const uintptr_t to = (base + last * sizeof(uint32_t)) / page * page;
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
#else
  (void)id;
  (void)runs;
#endif
}

const TextureData* Textures::Get(TextureId id) const { return id < _textures.size() ? _textures[id].get() : nullptr; }

std::vector<TextureId> Textures::Ids() const {
  std::vector<TextureId> ids;
  for (size_t i = 0; i < _textures.size(); ++i)
    if (_textures[i]) ids.push_back(static_cast<TextureId>(i));
  return ids;
}

}  // namespace bw

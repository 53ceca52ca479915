// Sprites from picture files and pictograms, rasterised at the size they are shown.
#include "engine/render/SpriteLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/render/PictogramFont.h"

namespace bw {

BW_REGISTER_TYPE(Asset, SpriteEntry, "Sprite");

SpriteLoader::SpriteLoader(Atlas& atlas) : _atlas(atlas) {}

void SpriteLoader::Install(Assets& assets) {
  assets.RegisterLoader<Sprite>(
      [this](Assets& store, const std::string& address) -> std::unique_ptr<Asset> {
        std::string error;
        auto sprite = Load(store, address, error);
        if (!sprite) Log::Error("Sprite", address + ": " + error);
        return sprite;
      },
      {"svg", "png"});
  assets.RegisterHeadStart<Sprite>(
      [](const Assets& store, const std::string& address) { return NamesPicture(store, address); },
      [this](Assets& store, const std::string& address) { return ReadAhead(store, address); });
}
SpriteLoader::~SpriteLoader() {
  std::deque<Prefetching> left;
  {
    const std::lock_guard lock(_prefetchMutex);
    _prefetchStopping = true;
    left.swap(_prefetchQueue);
  }
  _prefetchWake.notify_all();
  if (_prefetchThread.joinable()) _prefetchThread.join();
  // Prefetches are only a head start on later frames and go; pictures already drawn are kept for the next start.
  for (const Prefetching& job : left)
    if (!job.pixels.rgba.empty()) _cache.Write(job.key, job.pixels);
  for (const Prefetching& held : _held) _cache.Write(held.key, held.pixels);
  for (const auto& reading : _readings) _atlas.GiveBack(reading->booking);
}

void SpriteLoader::SetCacheFolder(const std::filesystem::path& folder) {
  // What is held or queued belongs to the folder it was drawn for.
  WriteHeld();
  WaitForPrefetch();
  _cache = PictureCache(folder);
}

void SpriteLoader::Hold(uint64_t key, Pixels&& pixels) {
  if (!_cache.Enabled() || pixels.rgba.empty() || Held(key)) return;
  _heldBytes += pixels.rgba.size() * sizeof(uint32_t);
  _held.push_back({{}, {}, 0, {}, key, std::move(pixels)});
  if (_heldBytes > kHeldLimitBytes) WriteHeld();
}

const Pixels* SpriteLoader::Held(uint64_t key) const {
  for (const Prefetching& held : _held)
    if (held.key == key) return &held.pixels;
  return nullptr;
}

void SpriteLoader::WriteHeld() {
  if (_held.empty()) return;
  {
    const std::lock_guard lock(_prefetchMutex);
    // Ahead of the prefetches, which look for these entries before drawing their own.
    _prefetchQueue.insert(_prefetchQueue.begin(), std::make_move_iterator(_held.begin()),
                          std::make_move_iterator(_held.end()));
  }
  _held.clear();
  _heldBytes = 0;
  if (!_prefetchThread.joinable()) _prefetchThread = std::thread([this] { PrefetchLoop(); });
  _prefetchWake.notify_one();
}

// A request's claim on a reading; the reading outlives the loader if need be, so letting go never reaches it.
class SpriteLoader::ReadingHold : public Assets::HeadStart {
 public:
  explicit ReadingHold(std::shared_ptr<Reading> reading) : _reading(std::move(reading)) { ++_reading->holders; }
  ~ReadingHold() override { --_reading->holders; }

 private:
  std::shared_ptr<Reading> _reading;
};

std::unique_ptr<Assets::HeadStart> SpriteLoader::ReadAhead(Assets& store, const std::string& address) {
  if (!_cache.Enabled()) return nullptr;
  SpriteSettings settings;
  if (store.HasEntry(address) && !store.ReadEntry(address, settings)) return nullptr;
  if (!settings.glyph.empty()) return nullptr;
  const std::filesystem::path file = store.FindFile(settings.file.empty() ? address : settings.file, {"svg"});
  int w = 0, h = 0;
  glm::vec2 shown;
  std::string error;
  if (file.empty() || !RasterSize(file, settings.size, _rasterScale, w, h, shown, error) ||
      static_cast<int64_t>(w) * h < kReadAheadPixels)
    return nullptr;
  const uint64_t key = CacheKey(file, w, h);
  for (const auto& reading : _readings)
    if (reading->key == key && reading->width == w && reading->height == h)
      return std::make_unique<ReadingHold>(reading);
  if (!_cache.Holds(key, w, h)) return nullptr;
  auto reading = std::make_shared<Reading>();
  reading->key = key;
  reading->width = w;
  reading->height = h;
  reading->guard = &_atlas.GetTextures().OtherWriters();
  if (!_atlas.Book(w, h, reading->booking)) return nullptr;
  _readings.push_back(reading);
  {
    const std::lock_guard lock(_prefetchMutex);
    // Ahead of the pictures drawn for later: a frame is waiting for these.
    _prefetchQueue.push_front({{}, {}, 0, {}, 0, {}, reading});
  }
  if (!_prefetchThread.joinable()) _prefetchThread = std::thread([this] { PrefetchLoop(); });
  _prefetchWake.notify_one();
  return std::make_unique<ReadingHold>(reading);
}

size_t SpriteLoader::ReadingsUnderWay() const {
  const std::lock_guard lock(_prefetchMutex);
  return static_cast<size_t>(std::count_if(_readings.begin(), _readings.end(), [](const auto& reading) {
    return reading->state == Reading::State::Writing;
  }));
}

void SpriteLoader::Unqueue(const std::shared_ptr<Reading>& reading) {
  std::erase_if(_prefetchQueue, [&](const Prefetching& job) { return job.reading == reading; });
}

bool SpriteLoader::TakeReading(uint64_t key, int width, int height, Sprite& sprite) {
  const auto found = std::find_if(_readings.begin(), _readings.end(), [&](const auto& r) {
    return r->key == key && r->width == width && r->height == height;
  });
  if (found == _readings.end()) return false;
  const std::shared_ptr<Reading> reading = *found;
  _readings.erase(found);
  bool whole = false;
  {
    std::unique_lock lock(_prefetchMutex);
    if (reading->state == Reading::State::Queued) {
      // The thread is busy with something else: this frame reads the rows itself, into the room booked.
      Unqueue(reading);
      reading->state = Reading::State::Writing;
      lock.unlock();
      whole = _cache.ReadInto(key, width, height, reading->booking.first, reading->booking.stride);
    } else {
      _readDone.wait(lock, [&] { return reading->state != Reading::State::Writing; });
      whole = reading->state == Reading::State::Written;
    }
  }
  if (!whole) {
    _atlas.GiveBack(reading->booking);
    return false;
  }
  _atlas.Settle(reading->booking, sprite);
  return true;
}

void SpriteLoader::Frame(FramePhase phase) {
  if (phase != FramePhase::End || _readings.empty()) return;
  std::erase_if(_readings, [this](const std::shared_ptr<Reading>& reading) {
    if (reading->holders > 0) return false;
    {
      const std::lock_guard lock(_prefetchMutex);
      // Rows still being written keep their room until the thread is done with them.
      if (reading->state == Reading::State::Writing) return false;
      Unqueue(reading);
    }
    _atlas.GiveBack(reading->booking);
    return true;
  });
}

SpriteLoader::SpriteLoader(Engine& engine) : SpriteLoader(engine.Service<Atlas>()) {}

std::unique_ptr<Sprite> SpriteLoader::Make(const Pixels& pixels, glm::vec2 referenceSize,
                                           const SpriteSettings& settings) {
  auto sprite = std::make_unique<Sprite>();
  _atlas.Place(pixels.width, pixels.height, pixels.rgba.data(), *sprite);
  Shape(*sprite, referenceSize, settings);
  return sprite;
}

void SpriteLoader::Shape(Sprite& sprite, glm::vec2 referenceSize, const SpriteSettings& settings) {
  sprite.pixelSize = referenceSize;
  sprite.border = settings.border;
  sprite.pixelsPerUnit = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 100;
  sprite.pivot = settings.pivot;
}

bool SpriteLoader::RasterSize(const std::filesystem::path& file, glm::vec2 size, float scale, int& width, int& height,
                              glm::vec2& shown, std::string& error) {
  if ((size.x <= 0 || size.y <= 0)) {
    glm::vec2 own;
    if (!SvgSize(file, own, error)) return false;
    // One given side keeps the picture's shape.
    if (size.x > 0 && own.x > 0)
      size = {size.x, own.y * size.x / own.x};
    else if (size.y > 0 && own.y > 0)
      size = {own.x * size.y / own.y, size.y};
    else
      size = own;
  }
  shown = size;
  width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
  height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
  return true;
}

uint64_t SpriteLoader::CacheKey(const std::filesystem::path& file, int width, int height) const {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return _cache.Key(bytes, width, height);
}

std::unique_ptr<Sprite> SpriteLoader::FromFile(const std::filesystem::path& file, const SpriteSettings& settings,
                                               std::string& error) {
  Pixels pixels;
  glm::vec2 size = settings.size;
  if (file.extension() == ".svg") {
    int w = 0, h = 0;
    if (!RasterSize(file, settings.size, _rasterScale, w, h, size, error)) return nullptr;
    const uint64_t key = _cache.Enabled() ? CacheKey(file, w, h) : 0;
    // Kept pixels are read onto the atlas page itself: a large picture costs one copy, not a buffer and two. Room
    // is taken only for an entry there is.
    if (auto sprite = std::make_unique<Sprite>(); _cache.Enabled() && TakeReading(key, w, h, *sprite)) {
      Shape(*sprite, size, settings);
      return sprite;
    }
    if (auto sprite = std::make_unique<Sprite>();
        _cache.Holds(key, w, h) &&
        _atlas.PlaceWith(
            w, h, [&](uint32_t* first, size_t stride) { return _cache.ReadInto(key, w, h, first, stride); }, *sprite)) {
      Shape(*sprite, size, settings);
      return sprite;
    }
    if (const Pixels* held = Held(key)) return Make(*held, size, settings);
    if (!_cache.Read(key, w, h, pixels)) {
      if (!RasteriseSvg(file, w, h, pixels, error)) return nullptr;
      auto sprite = Make(pixels, size, settings);
      Hold(key, std::move(pixels));
      return sprite;
    }
  } else {
    if (!DecodeImageFile(file, pixels, error)) return nullptr;
    if (size.x <= 0 || size.y <= 0) size = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  }
  return Make(pixels, size, settings);
}

void SpriteLoader::QueuePrefetch(const std::filesystem::path& file, glm::vec2 size, const std::string& glyph) {
  const std::string name = glyph.empty() ? file.string() : "glyph:" + glyph;
  if (!_prefetched.insert({name, {size.x * _rasterScale, size.y * _rasterScale}}).second) return;
  if (!glyph.empty() && (GlyphKey(glyph), _fontFile.empty())) return;
  {
    const std::lock_guard lock(_prefetchMutex);
    _prefetchQueue.push_back({file, size, _rasterScale, glyph});
  }
  if (!_prefetchThread.joinable()) _prefetchThread = std::thread([this] { PrefetchLoop(); });
  _prefetchWake.notify_one();
}

void SpriteLoader::PrefetchLoop() {
  std::unique_lock lock(_prefetchMutex);
  while (true) {
    _prefetchWake.wait(lock, [this] { return _prefetchStopping || !_prefetchQueue.empty(); });
    if (_prefetchStopping) return;
    const Prefetching job = std::move(_prefetchQueue.front());
    _prefetchQueue.pop_front();
    ++_prefetchRunning;
    if (const auto& reading = job.reading) {
      reading->state = Reading::State::Writing;
      lock.unlock();
      const bool whole = _cache.ReadInto(reading->key, reading->width, reading->height, reading->booking.first,
                                         reading->booking.stride, reading->guard);
      lock.lock();
      reading->state = whole ? Reading::State::Written : Reading::State::Failed;
      _readDone.notify_all();
      --_prefetchRunning;
      if (_prefetchQueue.empty() && _prefetchRunning == 0) _prefetchIdle.notify_all();
      continue;
    }
    lock.unlock();
    // A picture that cannot be drawn is reported where a screen shows it, not here.
    int w = 0, h = 0;
    glm::vec2 shown;
    std::string error;
    if (!job.pixels.rgba.empty()) {
      _cache.Write(job.key, job.pixels);
    } else if (!job.glyph.empty()) {
      // The font's path and identity were settled on the main thread before the job was queued.
      if (!_prefetchFontTried) {
        _prefetchFontTried = true;
        _prefetchFont = PictogramFont::Open(_fontFile, error);
      }
      const uint64_t key = _cache.Key(_fontIdentity + job.glyph, 0, 0);
      Pixels pixels;
      if (_prefetchFont && !_cache.Holds(key, 0, 0) && _prefetchFont->Rasterise(job.glyph, pixels, error))
        _cache.Write(key, pixels);
    } else if (RasterSize(job.file, job.size, job.scale, w, h, shown, error)) {
      const uint64_t key = CacheKey(job.file, w, h);
      Pixels pixels;
      if (!_cache.Holds(key, w, h) && RasteriseSvg(job.file, w, h, pixels, error)) _cache.Write(key, pixels);
    }
    lock.lock();
    --_prefetchRunning;
    if (_prefetchQueue.empty() && _prefetchRunning == 0) _prefetchIdle.notify_all();
  }
}

size_t SpriteLoader::PrefetchPending() const {
  const std::lock_guard lock(_prefetchMutex);
  return _prefetchQueue.size() + _prefetchRunning;
}

void SpriteLoader::WaitForPrefetch() {
  std::unique_lock lock(_prefetchMutex);
  _prefetchIdle.wait(lock, [this] { return _prefetchStopping || (_prefetchQueue.empty() && _prefetchRunning == 0); });
}

PictogramFont* SpriteLoader::Font() {
  if (!_fontTried) {
    _fontTried = true;
    GlyphKey({});
    std::string why;
    _font = PictogramFont::Open(_fontFile, why);
    if (!_font) Log::Error("Sprite", why);
  }
  return _font.get();
}

uint64_t SpriteLoader::GlyphKey(const std::string& glyph) {
  if (_fontIdentity.empty()) {
    _fontFile = PictogramFont::Find();
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(_fontFile, ec);
    const auto date = std::filesystem::last_write_time(_fontFile, ec).time_since_epoch().count();
    // Another font build draws other pixels: its identity starts every pictogram's key.
    _fontIdentity =
        "pictogram\n" + _fontFile.string() + "\n" + std::to_string(bytes) + "\n" + std::to_string(date) + "\n";
  }
  return _cache.Key(_fontIdentity + glyph, 0, 0);
}

std::unique_ptr<Sprite> SpriteLoader::FromGlyph(const SpriteSettings& settings, std::string& error) {
  // The font's strike is drawn as it is; a given size only changes how large it shows.
  auto shown = [&settings](glm::vec2 own) { return settings.size.x > 0 && settings.size.y > 0 ? settings.size : own; };
  if (auto cached = _glyphs.find(settings.glyph); cached != _glyphs.end() && cached->second.sprite) {
    auto sprite = std::make_unique<Sprite>();
    if (_atlas.Share(*cached->second.sprite, *sprite)) {
      Shape(*sprite, shown(cached->second.pixels), settings);
      cached->second.sprite.Reset(sprite.get());  // the newest sharer, likely the last to go
      return sprite;
    }
  }
  Pixels pixels;
  // Drawn ahead or in an earlier run, the pictogram is read back; otherwise drawn, and held to be kept for the
  // next run by the loader's thread, so the frame that needed it writes no file.
  const uint64_t key = _cache.Enabled() ? GlyphKey(settings.glyph) : 0;
  bool drawn = false;
  if (const Pixels* held = Held(key)) {
    pixels = *held;
  } else if (!_cache.Read(key, 0, 0, pixels)) {
    PictogramFont* font = Font();
    if (!font) {
      error = "no pictogram font";
      return nullptr;
    }
    if (!font->Rasterise(settings.glyph, pixels, error)) return nullptr;
    drawn = true;
  }
  const glm::vec2 own{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  auto sprite = Make(pixels, shown(own), settings);
  if (sprite) _glyphs[settings.glyph] = {Handle<Sprite>(sprite.get()), own};
  if (drawn) {
    // A later prefetch of it finds the entry instead of drawing it again.
    _prefetched.insert({"glyph:" + settings.glyph, {0.f, 0.f}});
    Hold(key, std::move(pixels));
  }
  return sprite;
}

}  // namespace bw

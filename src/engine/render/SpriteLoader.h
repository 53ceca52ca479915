// SpriteLoader: makes sprites from SVG (rasterised at the size shown), PNG and colour pictograms, places them on
// the atlas, and serves the asset store as its loader for Sprite.
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/ImageFile.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Sprite.h"

namespace bw {

class PictogramFont;

// What content says about a sprite, in an entry at the sprite's address:  Burger_Icon: {type: Sprite, glyph: 🍔}
//   Panel: {type: Sprite, border: [24, 24, 24, 24]}
//   Panel_Wide: {type: Sprite, file: Panel, size: [400, 120], border: [24, 24, 24, 24]}
struct SpriteSettings : Describable {
  std::string glyph;             // a pictogram of the colour emoji font
  std::string file;              // the address of the picture file, when it is not the sprite's own
  glm::vec2 size{0, 0};          // the size shown, in reference pixels; 0 keeps the picture's own
  glm::vec4 border{0, 0, 0, 0};  // nine-slice insets in reference pixels: left, bottom, right, top
  float pixelsPerUnit = 100;
  glm::vec2 pivot{0.5f, 0.5f};

  void Describe(Fields& fields) override {
    fields("glyph", glyph);
    fields("file", file);
    fields("size", size);
    fields("border", border);
    fields("pixelsPerUnit", pixelsPerUnit);
    fields("pivot", pivot);
  }
};

// The entry itself as a data asset, so the store can check its fields; asking for a Sprite at the address gives
// the picture.
class SpriteEntry : public Asset {
 public:
  SpriteSettings settings;
  void Describe(Fields& fields) override { settings.Describe(fields); }
};

class SpriteLoader : public EngineService {
 public:
  explicit SpriteLoader(Atlas& atlas);
  ~SpriteLoader() override;
  // The engine's loader, added with the atlas when missing.
  static constexpr bool kMadeOnFirstUse = true;
  explicit SpriteLoader(Engine& engine);

  // Screen pixels per reference pixel: SVGs are rasterised at their reference size times this.
  void SetRasterScale(float scale) { _rasterScale = scale > 0 ? scale : 1; }
  float RasterScale() const { return _rasterScale; }
  // Where rasterised pictures are kept between runs; empty (the default) keeps none.
  void SetCacheFolder(const std::filesystem::path& folder);

  // A picture file: .svg is rasterised, anything else decoded.
  std::unique_ptr<Sprite> FromFile(const std::filesystem::path& file, const SpriteSettings& settings,
                                   std::string& error);
  std::unique_ptr<Sprite> FromGlyph(const SpriteSettings& settings, std::string& error);

  // The store's way in: settings from the entry at the address when there is one, then the glyph it names, or the
  // picture file at its `file` address or at the address itself.
  template <class Store>
  std::unique_ptr<Sprite> Load(Store& store, const std::string& address, std::string& error) {
    SpriteSettings settings;
    if (store.HasEntry(address) && !store.ReadEntry(address, settings)) {
      error = "unreadable sprite settings";
      return nullptr;
    }
    if (!settings.glyph.empty()) return FromGlyph(settings, error);
    const std::string fileAddress = settings.file.empty() ? address : settings.file;
    const std::filesystem::path file = store.FindFile(fileAddress, {"svg", "png"});
    if (file.empty()) {
      error = "no picture file " + fileAddress + ".svg or .png";
      return nullptr;
    }
    return FromFile(file, settings, error);
  }

  // Makes this the store's loader for Sprite (picture files .svg and .png, and sprite entries), and has a request
  // that will load a large kept picture read its rows ahead (ReadAhead).
  void Install(Assets& assets);

  // A picture of at least this many pixels is read ahead: below it, the read costs its frame less than the hand-over.
  static constexpr int kReadAheadPixels = 256 * 256;
  // When the address is an SVG picture this large whose pixels the cache folder keeps at the size it will be drawn,
  // takes its room on the atlas now and has the loader's thread read the rows into it; its first load then only
  // settles them (waiting for the thread if it is still reading). The room goes back when every hold has gone and
  // no load took it. Null when there is nothing to read ahead.
  std::unique_ptr<Assets::HeadStart> ReadAhead(Assets& store, const std::string& address);
  // How many read-ahead pictures wait to be loaded, and how many of them the loader's thread is writing now (for
  // tests).
  size_t ReadingsHeld() const { return _readings.size(); }
  size_t ReadingsUnderWay() const;
  // Gives back the room of readings no request holds any longer, once the thread is done with them.
  void Frame(FramePhase phase) override;

  // Rasterises the SVG pictures and pictograms at these addresses into the cache folder on a thread of the loader's
  // own, each unless the folder holds it already, so that their first sight reads pixels instead of drawing them
  // and the atlas holds nothing until then. Nothing without a cache folder; other files are skipped.
  template <class Store>
  void Prefetch(Store& store, const std::vector<std::string>& addresses) {
    if (!_cache.Enabled()) return;
    WriteHeld();
    for (const std::string& address : addresses) {
      SpriteSettings settings;
      if (store.HasEntry(address) && !store.ReadEntry(address, settings)) continue;
      if (!settings.glyph.empty()) {
        QueuePrefetch({}, {}, settings.glyph);
        continue;
      }
      const std::filesystem::path file = store.FindFile(settings.file.empty() ? address : settings.file, {"svg"});
      if (!file.empty()) QueuePrefetch(file, settings.size);
    }
  }
  // Whether the address names what Prefetch draws: a sprite's own entry, an untyped entry of a typed loader's icon
  // whose file is an SVG (its size is the one shown), or an SVG file.
  template <class Store>
  static bool NamesPicture(const Store& store, const std::string& address) {
    const std::string type = store.EntryType(address);
    if (type == "Sprite") return true;
    if (type.empty() && store.HasEntry(address)) {
      const std::string file = store.EntryText(address, "file");
      if (!file.empty() && !store.FindFile(file, {"svg"}).empty()) return true;
    }
    return !store.FindFile(address, {"svg"}).empty();
  }
  // Pictures rasterised on the game's thread are held, not written, so a start creates no files on its way to
  // the first playable frame; this hands them to the loader's thread to keep. The first prefetch (a scene that has
  // settled) does it, and so do holding more than kHeldLimitBytes and the loader's end.
  void WriteHeld();
  static constexpr size_t kHeldLimitBytes = 32u << 20;
  // How many prefetches and writes are queued or running (for tests and the benchmarks).
  size_t PrefetchPending() const;
  // Blocks until every prefetch and write handed over has finished.
  void WaitForPrefetch();

 private:
  std::unique_ptr<Sprite> Make(const Pixels& pixels, glm::vec2 referenceSize, const SpriteSettings& settings);
  static void Shape(Sprite& sprite, glm::vec2 referenceSize, const SpriteSettings& settings);
  Atlas& _atlas;
  float _rasterScale = 1;
  PictureCache _cache;
  std::unique_ptr<PictogramFont> _font;
  bool _fontTried = false;
  // A pictogram drawn once for every address that names it (an item's look, icon and large icon are one glyph).
  struct Drawn {
    Handle<Sprite> sprite;
    glm::vec2 pixels{0, 0};  // the strike's own size
  };
  std::map<std::string, Drawn> _glyphs;

  // A kept picture's rows on their way into atlas room booked for them.
  struct Reading {
    uint64_t key = 0;
    int width = 0, height = 0;
    Atlas::Booking booking;
    std::mutex* guard = nullptr;  // the page's other writers' lock
    int holders = 0;              // requests that may still load it; main thread only
    enum class State { Queued, Writing, Written, Failed } state = State::Queued;  // under _prefetchMutex
  };
  class ReadingHold;
  std::vector<std::shared_ptr<Reading>> _readings;  // not yet loaded nor given back
  std::condition_variable _readDone;
  // The reading of this picture, taken out of the list: its rows are whole or it failed (then its room is back).
  bool TakeReading(uint64_t key, int width, int height, Sprite& sprite);
  // Out of the queue, if it still waits there; under _prefetchMutex.
  void Unqueue(const std::shared_ptr<Reading>& reading);

  struct Prefetching {
    std::filesystem::path file;
    glm::vec2 size;
    float scale;        // the raster scale when asked, which a resize may change meanwhile
    std::string glyph;  // a pictogram instead of a file
    uint64_t key = 0;   // with pixels: drawn already, only to be kept under this key
    Pixels pixels;
    std::shared_ptr<Reading> reading = {};  // kept rows to read instead of drawing anything
  };
  // Keeps rasterised pixels to be written later; the held pixels of a key are what a second sight before then uses.
  void Hold(uint64_t key, Pixels&& pixels);
  const Pixels* Held(uint64_t key) const;
  std::vector<Prefetching> _held;
  size_t _heldBytes = 0;
  void QueuePrefetch(const std::filesystem::path& file, glm::vec2 size, const std::string& glyph = {});
  // Opens the pictogram font once; null (logged once) when it cannot be.
  PictogramFont* Font();
  // The cache's key of a pictogram: the font file's identity (its path, size and date) and the glyph's text.
  uint64_t GlyphKey(const std::string& glyph);
  std::filesystem::path _fontFile;
  std::string _fontIdentity;
  std::unique_ptr<PictogramFont> _prefetchFont;  // the loader thread's own, as FreeType is not shared across threads
  bool _prefetchFontTried = false;
  void PrefetchLoop();
  // The pixel size an SVG is rasterised at: the given size, or the picture's own shape scaled to the given side.
  // The cache's key of a picture file drawn at a size: its bytes, so an edited file is drawn again.
  uint64_t CacheKey(const std::filesystem::path& file, int width, int height) const;
  static bool RasterSize(const std::filesystem::path& file, glm::vec2 size, float scale, int& width, int& height,
                         glm::vec2& shown, std::string& error);
  mutable std::mutex _prefetchMutex;
  std::condition_variable _prefetchWake, _prefetchIdle;
  std::deque<Prefetching> _prefetchQueue;
  std::set<std::pair<std::string, std::pair<float, float>>> _prefetched;  // asked once a run
  size_t _prefetchRunning = 0;
  bool _prefetchStopping = false;
  std::thread _prefetchThread;
};

}  // namespace bw

// Atlas: the shared texture pages that sprites live on, filled by a packer, and the derived looks of a sprite
// (greyed, silhouette for outlines) made once and kept beside it.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Textures.h"

namespace bw {

class Atlas : public EngineService {
 public:
  // A late restaurant's pictures, its popups' (loaded ahead) and its glyphs fill about one and a half pages of
  // 2048: at 4096 they share one page, so a frame draws from one texture.
  static constexpr int kPageSize = 4096;
  // Transparent pixels around each region; the region's edge pixels are copied into it, so linear filtering never
  // reads a neighbour.
  static constexpr int kPadding = 2;

  // largestTexture is the device's largest texture side (0: no limit known): pages halve until they fit it.
  explicit Atlas(Textures& textures, int pageSize = kPageSize, int largestTexture = 0);
  // The engine's atlas, added with a texture store when missing.
  static constexpr bool kMadeOnFirstUse = true;
  explicit Atlas(Engine& engine);

  // Copies premultiplied RGBA pixels onto a page and points the sprite's texture and uv at them. An image larger
  // than a page gets a texture of its own, shrunk to the device's largest texture when it exceeds that.
  void Place(int width, int height, const uint32_t* rgba, Sprite& sprite);
  // The same with the picture written straight onto the page by fill (handed its first pixel and the row stride in
  // pixels), sparing a large picture read from disk a buffer and a copy. False, with the room given back and the
  // sprite untouched, when fill fails or the picture would have to be shrunk to fit the device.
  template <class Fill>
  bool PlaceWith(int width, int height, Fill&& fill, Sprite& sprite) {
    if (width <= 0 || height <= 0) return false;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (!Reserve(width, height, page, x, y)) return false;
    const int padding = page->own ? 0 : kPadding;
    if (!_textures.FillPadded(page->texture, x, y, width, height, padding, fill)) {
      GiveBack(*page, x, y, width, height);
      return false;
    }
    Settle(*page, x, y, width, height, sprite);
    return true;
  }

  // Room on a shared page for a picture whose rows another thread writes while frames go on (a large picture read
  // from disk ahead of the frame that shows it): until the booking settles or is given back, the page stays and
  // its rows there are neither moved, handed back to the system nor drawn.
  struct Booking {
    TextureId texture = 0;
    int x = 0, y = 0;           // the padded frame's corner
    int width = 0, height = 0;  // the picture's own size
    uint32_t* first = nullptr;  // its first pixel, for the writer
    size_t stride = 0;          // pixels from one row to the next
  };
  // False, with nothing taken, for a picture larger than a page.
  bool Book(int width, int height, Booking& booking);
  // The rows are whole (the writer is done): their edges go into the padding and the sprite is pointed at them.
  void Settle(const Booking& booking, Sprite& sprite);
  // The rows will not be shown (the writer is done, or never began): the room goes back.
  void GiveBack(const Booking& booking);
  size_t BookingCount() const;

  // Points the sprite at the region of one already placed, which stays until both have gone; false when the
  // source has no shared region (a page of its own, or none), and nothing changes.
  bool Share(const Sprite& source, Sprite& sprite);

  // A region placed for whoever placed it alone (a glyph image): no sprite and no life token stands for it, so
  // placing one allocates nothing while fewer are out than the room reserved. It stays until FreeRegion, and
  // Compact moves it as it moves sprites: its place is read again by id after Moves() changes.
  using RegionId = uint32_t;
  struct Region {
    TextureId texture = 0;
    Rect uv;
  };
  RegionId PlaceRegion(int width, int height, const uint32_t* rgba);
  const Region& RegionAt(RegionId id) const { return _regions[id].region; }
  // Its room goes back at the next collection; the id is not to be read again.
  void FreeRegion(RegionId id);
  // Takes room now for this many regions out at once, on every shared page as it opens.
  void ReserveRegions(size_t count);

  enum class Variant { Grey, Silhouette };
  // The same picture desaturated, or as a white silhouette (its alpha only) to tint for outlines; made once.
  const Sprite& Look(const Sprite& sprite, Variant variant);

  // Gives back the pages whose sprites have all gone (at the end of each frame).
  void Collect();
  void Frame(FramePhase phase) override {
    if (phase == FramePhase::End) Collect();
  }

  // Gives back what has gone, then packs each shared page's pictures afresh into its top rows and hands the rest
  // of its memory back: called when a scene's pictures have left (between restaurants), so the next scene's land
  // beside what stayed instead of in holes spread over the page, and the page's touched memory never creeps up.
  // Every sprite on the page is pointed at its new place; copies of a region (glyph images) follow Moves().
  void Compact();
  // Bumps whenever pictures have moved: a copy of a sprite's texture and uv taken before is stale.
  uint64_t Moves() const { return _moves; }

  // Rows below each shared page's lowest free room that the texture store faults in ahead (when it warms), so the
  // pictures a popup places there (a card's face, a grey look) cost their frame no page faults: the height of the
  // tallest of those.
  static constexpr int kWarmRows = 256;

  // Pixels given back since the last discard after which the pages' empty memory goes back to the system: about a
  // restaurant's worth of pictures, so a popup closing costs nothing.
  static constexpr size_t kDiscardAfter = 1 << 20;

  size_t PageCount() const { return _pages.size(); }
  int PageSize() const { return _pageSize; }
  Textures& GetTextures() const { return _textures; }

 private:
  struct Block {
    int x = 0, y = 0, width = 0, height = 0;  // padded
  };
  static constexpr RegionId kNoRegion = ~RegionId{0};
  // The sprites a shared page has room for as it opens, besides the regions reserved.
  static constexpr size_t kSpritesOnAPage = 1024;
  struct Resident {
    Handle<Sprite> sprite;  // empty for a region
    Block block;
    RegionId region = kNoRegion;
  };
  bool Shown(const Resident& r) const {
    return r.region == kNoRegion ? static_cast<bool>(r.sprite) : _regions[r.region].live;
  }
  // Puts the pixels on a page for the resident and says where they landed.
  Region PlaceResident(int width, int height, const uint32_t* rgba, Resident resident);
  struct Page {
    TextureId texture;
    AtlasPacker packer;
    std::vector<Resident> sprites;  // what lives on it
    // Blocks given back by sprites that went; the next pictures that fit take them, so pages that outlive a
    // restaurant's pictures fill again with the next restaurant's instead of new pages being opened.
    std::vector<Block> free;
    bool own = false;           // a picture larger than a page, alone on a texture sized to it
    std::vector<Block> booked;  // rows being written elsewhere, not yet anyone's
    int warmedFrom = -1;        // the lowest free room's top when its rows were last warmed
  };
  // Has the rows below each shared page's lowest free room warmed when that room has moved or been handed back.
  void WarmAhead();
  Page* PageOf(TextureId texture);
  // Takes the booking's block off its page's list, and says which page that was.
  Page* Unbook(const Booking& booking);
  // Finds room for a width x height picture: a block of a shared page, or a page of its own when it is larger than
  // one (false when that would have to be shrunk for the device).
  bool Reserve(int width, int height, Page*& page, int& x, int& y);
  // Undoes Reserve for a picture that never landed.
  void GiveBack(Page& page, int x, int y, int width, int height);
  // Notes the sprite as the page's and points it at the picture placed at (x, y).
  void Settle(Page& page, int x, int y, int width, int height, Sprite& sprite);
  // Notes the resident (a sprite or a region) as the page's and says where the picture at (x, y) landed.
  Region Settle(Page& page, int x, int y, int width, int height, Resident resident);
  // Takes a free block of the page that holds the size, splitting off what is left; false when none does.
  static bool TakeFree(Page& page, int width, int height, int& x, int& y);
  // Hands the memory of the shared page's rows outside every block in use back to the texture store.
  void Discard(const Page& page);
  // Compact for one shared page; false, with nothing changed, when its pictures would not fit packed afresh.
  bool Repack(Page& page);
  void GiveHeapBack();
  struct Derived {
    Handle<Sprite> source;
    std::unique_ptr<Sprite> sprite;
  };
  Textures& _textures;
  int _pageSize;
  int _largestTexture;
  std::vector<Page> _pages;
  size_t _freedSinceDiscard = 0;
  uint64_t _moves = 0;
  std::map<std::pair<const Sprite*, Variant>, Derived> _looks;
  struct RegionSlot {
    Region region;
    bool live = false;
  };
  std::vector<RegionSlot> _regions;  // by id
  std::vector<RegionId> _unusedRegions;
  size_t _reservedRegions = 0;
  // The blocks of a page still shown and gone, by place, kept between frames so collecting allocates once.
  struct KeyedBlock {
    uint64_t key;
    Block block;
  };
  static uint64_t BlockKey(const Block& block) {
    return static_cast<uint64_t>(static_cast<uint32_t>(block.x)) << 32 | static_cast<uint32_t>(block.y);
  }
  std::vector<KeyedBlock> _shownBlocks, _goneBlocks;
};

}  // namespace bw

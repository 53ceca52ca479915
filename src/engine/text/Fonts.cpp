// Font files through FreeType, shaping through HarfBuzz, and glyph images on the sprites' atlas pages.
#include "engine/text/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Textures.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace bw {

BW_REGISTER_TYPE(Asset, Font, "Font");

namespace {

// Glyph pixels placed since the last start-over; past this the glyphs start over at the next frame.
constexpr size_t kGlyphAreaBudget = 8u * 1024 * 1024;
constexpr int kMaxPixelSize = 320;

// The standard places of Debian's font packages, searched in order.
const char* const kFontFolders[] = {
    "/usr/share/fonts/opentype/mplus",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts",
    "/usr/local/share/fonts",
};

uint32_t Coverage(uint8_t a) { return uint32_t(a) * 0x01010101u; }

// Glyph images kept at once before their room grows: a late restaurant's texts and its popups' come to a few
// hundred, and a runner's fewer.
constexpr size_t kGlyphsReserved = 2048;
// A glyph's pixels on their way: a pictogram's strike and a title's outlined glyph fit, only the largest need more.
constexpr size_t kGlyphPixelsReserved = 160 * 160;

// Glyph images by key, open addressing in one flat array: meeting a new glyph adds no node, so it allocates nothing
// until more glyphs are kept than ever before. An image found stays where it is until the next Add.
class GlyphTable {
 public:
  explicit GlyphTable(size_t room) { Resize(std::bit_ceil(room * 2)); }
  GlyphImage* Find(uint64_t key) {
    for (size_t i = Home(key);; i = (i + 1) & _mask) {
      if (_slots[i].key == key) return &_slots[i].image;
      if (_slots[i].key == kEmpty) return nullptr;
    }
  }
  // The key must not be in the table yet.
  GlyphImage& Add(uint64_t key) {
    if ((_size + 1) * 2 > _slots.size()) Resize(_slots.size() * 2);
    ++_size;
    return Put(key, {});
  }
  void Clear() {
    for (Slot& slot : _slots) slot = {};
    _size = 0;
  }
  size_t Size() const { return _size; }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};  // no key: its pixel size field would be past the largest
  struct Slot {
    uint64_t key = kEmpty;
    GlyphImage image;
  };
  size_t Home(uint64_t key) const {
    key ^= key >> 33;  // the keys differ mostly in their middle bits: fold them down before masking
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & _mask;
  }
  GlyphImage& Put(uint64_t key, const GlyphImage& image) {
    size_t i = Home(key);
    while (_slots[i].key != kEmpty) i = (i + 1) & _mask;
    _slots[i] = {key, image};
    return _slots[i].image;
  }
  void Resize(size_t count) {
    std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(count));
    _mask = count - 1;
    for (const Slot& slot : old)
      if (slot.key != kEmpty) Put(slot.key, slot.image);
  }
  std::vector<Slot> _slots;
  size_t _mask = 0, _size = 0;
};

}  // namespace

struct FontFace::Impl {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  int pixelSize = 0;
  ~Impl() {
    if (hb) hb_font_destroy(hb);
    if (ft) FT_Done_Face(ft);
  }
};

FontFace::~FontFace() = default;

bool FontFace::HasCodepoint(uint32_t codepoint) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(_impl->hb, codepoint, &glyph) && glyph != 0;
}

struct Fonts::Impl {
  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces;
  GlyphTable glyphs{kGlyphsReserved};
  // Glyphs share the sprites' pages, so text and pictures draw from one texture; each image is a region of the
  // atlas, held until the glyphs start over, whose page goes when nothing on it is held any more.
  std::unique_ptr<Atlas> ownAtlas;
  Atlas* atlas = nullptr;
  // Each image's atlas region and the glyph it was placed for, so the glyph follows when the atlas moves it.
  struct Placed {
    Atlas::RegionId region;
    uint64_t glyph;
    bool outline;
  };
  std::vector<Placed> images;
  void FreeImages() {
    for (const Placed& placed : images) atlas->FreeRegion(placed.region);
    images.clear();
  }
  uint64_t atlasMoves = 0;
  size_t area = 0;
  bool resetPending = false;
  hb_buffer_t* buffer = nullptr;
  // A shaped text's runs of one face each, kept from one shaping to the next.
  struct Item {
    FontFace* face;
    size_t start, end;
  };
  std::vector<Item> items;
  std::vector<uint32_t> fill, outline;  // a glyph's pixels on their way to the atlas
};

Fonts::Fonts(Textures& textures) : Fonts(textures, nullptr) {}

Fonts::Fonts(Atlas& atlas) : Fonts(atlas.GetTextures(), &atlas) {}

Fonts::Fonts(Textures& textures, Atlas* atlas) : _impl(std::make_unique<Impl>()), _textures(textures) {
  if (!atlas) {
    _impl->ownAtlas = std::make_unique<Atlas>(textures);
    atlas = _impl->ownAtlas.get();
  }
  _impl->atlas = atlas;
  // A fill and an outline for each glyph kept.
  _impl->images.reserve(2 * kGlyphsReserved);
  _impl->fill.reserve(kGlyphPixelsReserved);
  _impl->outline.reserve(kGlyphPixelsReserved);
  atlas->ReserveRegions(2 * kGlyphsReserved);
  if (FT_Init_FreeType(&_impl->library)) throw FontError("the font library could not start");
  FT_Stroker_New(_impl->library, &_impl->stroker);
  _impl->buffer = hb_buffer_create();
}

Fonts::~Fonts() {
  _impl->FreeImages();
  _impl->atlas->Collect();
  _impl->faces.clear();
  hb_buffer_destroy(_impl->buffer);
  FT_Stroker_Done(_impl->stroker);
  FT_Done_FreeType(_impl->library);
}

std::filesystem::path Fonts::Find(std::string_view file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path given(file);
  if (given.has_parent_path() && fs::is_regular_file(given, error)) return given;
  const fs::path name = given.filename();
  for (const char* folder : kFontFolders) {
    const fs::path direct = fs::path(folder) / name;
    if (fs::is_regular_file(direct, error)) return direct;
  }
  for (const char* folder : kFontFolders) {
    if (!fs::is_directory(folder, error)) continue;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (error) break;
      if (it->path().filename() == name) return it->path();
    }
  }
  throw FontError("font " + std::string(file) +
                  " not found (the game needs the packages fonts-mplus and fonts-noto-color-emoji)");
}

FontFace& Fonts::Open(std::string_view file) {
  const auto path = Find(file);
  for (auto& face : _impl->faces)
    if (face->_path == path) return *face;
  auto face = std::unique_ptr<FontFace>(new FontFace());
  face->_impl = std::make_unique<FontFace::Impl>();
  face->_path = path;
  face->_index = static_cast<int>(_impl->faces.size());
  if (FT_New_Face(_impl->library, path.c_str(), 0, &face->_impl->ft))
    throw FontError("font " + path.string() + " could not be opened");
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) throw FontError("font " + path.string() + " could not be read");
  hb_face_t* hbFace = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  face->_impl->hb = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  const float upem = static_cast<float>(hb_face_get_upem(hb_font_get_face(face->_impl->hb)));
  hb_font_extents_t extents{};
  hb_font_get_h_extents(face->_impl->hb, &extents);
  face->_metrics.ascender = static_cast<float>(extents.ascender) / upem;
  face->_metrics.descender = static_cast<float>(extents.descender) / upem;
  face->_metrics.lineGap = static_cast<float>(extents.line_gap) / upem;
  FT_Face ft = face->_impl->ft;
  face->_metrics.visualCenter = (face->_metrics.ascender + face->_metrics.descender) / 2;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 && os2->sTypoAscender > 0)
    face->_metrics.visualCenter = static_cast<float>(os2->sTypoAscender + os2->sTypoDescender) / 2 / upem;
  face->_color = FT_HAS_COLOR(ft) && ft->num_fixed_sizes > 0;
  if (face->_color) FT_Select_Size(ft, 0);
  _impl->faces.push_back(std::move(face));
  return *_impl->faces.back();
}

void Fonts::OpenDefaults() {
  _default = &Open(kGameFont);
  _pictograms = &Open(kPictogramFont);
}

FontFace& Fonts::Default() {
  if (!_default) _default = &Open(kGameFont);
  return *_default;
}

std::vector<ShapedGlyph> Fonts::Shape(std::string_view text, FontFace& primary) {
  std::vector<ShapedGlyph> out;
  Shape(text, primary, out);
  return out;
}

void Fonts::Shape(std::string_view text, FontFace& primary, std::vector<ShapedGlyph>& out) {
  out.clear();
  // Split the text into runs of one face each.
  auto& items = _impl->items;
  items.clear();
  FontFace* previous = nullptr;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const uint32_t cp = utf8::Next(text, i);
    size_t peek = i;
    const uint32_t next = i < text.size() ? utf8::Next(text, peek) : 0;
    FontFace* face = &primary;
    if (_pictograms && _pictograms != &primary) {
      if (utf8::JoinsPictogram(cp) && previous == _pictograms) {
        face = _pictograms;
      } else if ((next == 0xFE0F || !primary.HasCodepoint(cp)) && cp >= 0x80 && _pictograms->HasCodepoint(cp)) {
        face = _pictograms;
      }
    }
    if (!items.empty() && items.back().face == face) {
      items.back().end = i;
    } else {
      items.push_back({face, start, i});
    }
    previous = face;
  }
  hb_buffer_t* buffer = _impl->buffer;
  for (const Impl::Item& item : items) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(item.start),
                       static_cast<int>(item.end - item.start));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(item.face->_impl->hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float upem = static_cast<float>(hb_face_get_upem(hb_font_get_face(item.face->_impl->hb)));
    for (unsigned g = 0; g < count; ++g) {
      out.push_back({item.face, infos[g].codepoint, infos[g].cluster, positions[g].x_advance / upem,
                     positions[g].x_offset / upem, positions[g].y_offset / upem});
    }
  }
}

size_t Fonts::PageCount() const {
  std::vector<TextureId> pages;
  for (const auto& image : _impl->images) {
    const TextureId texture = _impl->atlas->RegionAt(image.region).texture;
    if (std::find(pages.begin(), pages.end(), texture) == pages.end()) pages.push_back(texture);
  }
  return pages.size();
}

size_t Fonts::GlyphCount() const { return _impl->glyphs.Size(); }

uint64_t Fonts::Generation() const { return _generation + _impl->atlas->Moves(); }

void Fonts::StartOver() {
  _impl->FreeImages();  // the atlas gives their room back when it next collects
  _impl->glyphs.Clear();
  _impl->area = 0;
  _impl->resetPending = false;
  ++_generation;
}

void Fonts::FollowAtlasMoves() {
  if (_impl->atlasMoves == _impl->atlas->Moves()) return;
  _impl->atlasMoves = _impl->atlas->Moves();
  for (const Impl::Placed& placed : _impl->images) {
    GlyphImage* found = _impl->glyphs.Find(placed.glyph);
    if (!found) continue;
    const Atlas::Region& region = _impl->atlas->RegionAt(placed.region);
    (placed.outline ? found->outlineTexture : found->texture) = region.texture;
    (placed.outline ? found->outlineUv : found->uv) = region.uv;
  }
}

const GlyphImage& Fonts::Raster(FontFace& face, uint32_t glyph, int pixelSize, float outlinePixels) {
  FollowAtlasMoves();
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  int outlineQuarters = std::clamp(static_cast<int>(std::lround(outlinePixels * 4)), 0, 4 * 64);
  if (face._color) pixelSize = outlineQuarters = 0;  // one strike, drawn scaled and without an outline
  const uint64_t key = (uint64_t(face._index) << 56) | (uint64_t(glyph & 0xFFFFFF) << 32) |
                       (uint64_t(pixelSize) << 16) | uint64_t(outlineQuarters);
  if (GlyphImage* found = _impl->glyphs.Find(key)) return *found;
  GlyphImage& image = _impl->glyphs.Add(key);
  ++_madeThisFrame;
  FT_Face ft = face._impl->ft;

  // Rasterises into box-sized RGBA pixels; returns false for an empty glyph.
  int boxLeft = 0, boxTop = 0, boxWidth = 0, boxHeight = 0;
  std::vector<uint32_t>& fill = _impl->fill;
  std::vector<uint32_t>& outline = _impl->outline;
  fill.clear();
  outline.clear();
  float pixelsPerEm = static_cast<float>(pixelSize);
  if (face._color) {
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_COLOR) || FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL)) return image;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    pixelsPerEm = static_cast<float>(ft->size->metrics.y_ppem);
    boxLeft = ft->glyph->bitmap_left;
    boxTop = ft->glyph->bitmap_top;
    boxWidth = static_cast<int>(bitmap.width);
    boxHeight = static_cast<int>(bitmap.rows);
    if (boxWidth == 0 || boxHeight == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return image;
    fill.resize(static_cast<size_t>(boxWidth) * boxHeight);
    for (int y = 0; y < boxHeight; ++y) {
      const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < boxWidth; ++x) {
        const uint8_t* p = row + x * 4;  // premultiplied b, g, r, a
        fill[static_cast<size_t>(y) * boxWidth + x] =
            uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16 | uint32_t(p[3]) << 24;
      }
    }
    image.color = true;
  } else {
    if (face._impl->pixelSize != pixelSize) {
      FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
      face._impl->pixelSize = pixelSize;
    }
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return image;
    FT_Glyph fillGlyph = nullptr;
    if (FT_Get_Glyph(ft->glyph, &fillGlyph)) return image;
    FT_Glyph outlineGlyph = nullptr;
    if (outlineQuarters > 0) {
      FT_Glyph_Copy(fillGlyph, &outlineGlyph);
      FT_Stroker_Set(_impl->stroker, static_cast<FT_Fixed>(outlineQuarters) * 16, FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
      FT_Glyph_StrokeBorder(&outlineGlyph, _impl->stroker, 0, 1);
      FT_Glyph_To_Bitmap(&outlineGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    }
    FT_Glyph_To_Bitmap(&fillGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    auto* fillBitmap = reinterpret_cast<FT_BitmapGlyph>(fillGlyph);
    auto* outlineBitmap = reinterpret_cast<FT_BitmapGlyph>(outlineGlyph);
    const FT_BitmapGlyph box = outlineBitmap ? outlineBitmap : fillBitmap;
    boxLeft = box->left;
    boxTop = box->top;
    boxWidth = static_cast<int>(box->bitmap.width);
    boxHeight = static_cast<int>(box->bitmap.rows);
    auto blit = [&](FT_BitmapGlyph from, std::vector<uint32_t>& to) {
      to.assign(static_cast<size_t>(boxWidth) * boxHeight, 0u);
      const int dx = from->left - boxLeft, dy = boxTop - from->top;
      for (int y = 0; y < static_cast<int>(from->bitmap.rows); ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= boxHeight) continue;
        const uint8_t* row = from->bitmap.buffer + static_cast<ptrdiff_t>(y) * from->bitmap.pitch;
        for (int x = 0; x < static_cast<int>(from->bitmap.width); ++x) {
          const int tx = x + dx;
          if (tx >= 0 && tx < boxWidth) to[static_cast<size_t>(ty) * boxWidth + tx] = Coverage(row[x]);
        }
      }
    };
    if (boxWidth > 0 && boxHeight > 0) {
      blit(fillBitmap, fill);
      if (outlineBitmap) blit(outlineBitmap, outline);
    }
    FT_Done_Glyph(fillGlyph);
    if (outlineGlyph) FT_Done_Glyph(outlineGlyph);
    if (boxWidth == 0 || boxHeight == 0) return image;
  }

  // Each image goes onto the shared atlas, held for as long as the glyph is cached.
  auto place = [&](const std::vector<uint32_t>& pixels, TextureId& texture, Rect& uv, bool isOutline) {
    const Atlas::RegionId region = _impl->atlas->PlaceRegion(boxWidth, boxHeight, pixels.data());
    texture = _impl->atlas->RegionAt(region).texture;
    uv = _impl->atlas->RegionAt(region).uv;
    _impl->images.push_back({region, key, isOutline});
    _impl->area += static_cast<size_t>(boxWidth) * boxHeight;
    if (_impl->area > kGlyphAreaBudget) _impl->resetPending = true;
  };
  place(fill, image.texture, image.uv, false);
  if (!outline.empty()) place(outline, image.outlineTexture, image.outlineUv, true);
  image.empty = false;
  image.min = {static_cast<float>(boxLeft) / pixelsPerEm, static_cast<float>(boxTop - boxHeight) / pixelsPerEm};
  image.max = {static_cast<float>(boxLeft + boxWidth) / pixelsPerEm, static_cast<float>(boxTop) / pixelsPerEm};
  return image;
}

void Fonts::Frame(FramePhase phase) {
  if (phase == FramePhase::End && _impl->ownAtlas) _impl->ownAtlas->Collect();
  if (phase != FramePhase::Begin) return;
  _madeThisFrame = 0;
  if (!_impl->resetPending) return;
  // Texts fetch their glyphs again when the generation changes; this frame has not drawn yet.
  StartOver();
}

}  // namespace bw

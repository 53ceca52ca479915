// Colour pictograms through FreeType's colour bitmaps, shaped by HarfBuzz so joined sequences become one glyph.
#include "engine/render/PictogramFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cstdlib>
#include <sstream>

namespace bw {

// Finds a font file, opens it and turns one pictogram at a time into premultiplied pixels. Impl
// owns the FreeType and HarfBuzz handles and releases them in the reverse order of their making,
// with null checks so that a half-finished Open can simply drop it. Rasterise shapes the text
// first, to learn whether it is a single glyph, and only then loads and converts that glyph's
// bitmap.
struct PictogramFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  ~Impl() {
    if (font) hb_font_destroy(font);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

PictogramFont::PictogramFont(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
PictogramFont::~PictogramFont() = default;

std::filesystem::path PictogramFont::Find(const std::string& fileName) {
  // The XDG data folders, as every desktop font lookup reads them.
  std::string dirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  // The user's own data folder goes first, so a font there wins over a system copy with the same
  // name.
  if (const char* home = std::getenv("XDG_DATA_HOME")) dirs = std::string(home) + ":" + dirs;
  std::stringstream parts(dirs);
  std::string dir;
  std::error_code ec;
  while (std::getline(parts, dir, ':')) {
    const std::filesystem::path fonts = std::filesystem::path(dir) / "fonts";
    // Folders that do not exist are skipped. The error code keeps an unreadable folder from
    // throwing; an error during the walk ends it for that folder and the next one is tried.
    if (!std::filesystem::is_directory(fonts, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(fonts, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec))
      if (it->path().filename() == fileName) return it->path();
  }
  return {};
}

std::unique_ptr<PictogramFont> PictogramFont::Open(const std::filesystem::path& file, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (file.empty()) {
    error = "the colour pictogram font is not installed";
    return nullptr;
  }
  // The second call runs only if the library started. On failure impl goes out of scope and frees
  // whatever was made.
  if (FT_Init_FreeType(&impl->library) != 0 || FT_New_Face(impl->library, file.string().c_str(), 0, &impl->face) != 0) {
    error = "cannot open the pictogram font " + file.string();
    return nullptr;
  }
  // Colour bitmap fonts have fixed strikes: take the first (the only one in the emoji font).
  if (impl->face->num_fixed_sizes > 0) {
    FT_Select_Size(impl->face, 0);
  } else {
    FT_Set_Pixel_Sizes(impl->face, 0, 128);
  }
  // The HarfBuzz font takes its own reference to the face, so destroying the font and closing the
  // face each give up one.
  impl->font = hb_ft_font_create_referenced(impl->face);
  return std::unique_ptr<PictogramFont>(new PictogramFont(std::move(impl)));
}

bool PictogramFont::Rasterise(const std::string& utf8, Pixels& out, std::string& error) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(_impl->font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  // After shaping, codepoint holds a glyph index of the font, no longer a character, and 0 is the
  // font's missing glyph. It is copied out here because infos points into the buffer destroyed
  // next.
  const unsigned glyph = count > 0 ? infos[0].codepoint : 0;
  hb_buffer_destroy(buffer);
  if (utf8.empty() || glyph == 0) {
    error = "no pictogram for \"" + utf8 + "\"";
    return false;
  }
  // A joined sequence the font knows has become one glyph by now; two separate pictograms still
  // count as two and are refused.
  if (count > 1) {
    error = "\"" + utf8 + "\" is " + std::to_string(count) + " pictograms, not one";
    return false;
  }
  FT_Face face = _impl->face;
  // Colour strikes load as bitmaps already; an outline glyph has to be rendered into one first.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0 ||
      (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)) {
    error = "cannot draw the pictogram \"" + utf8 + "\"";
    return false;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.rgba.assign(static_cast<size_t>(out.width) * out.height, 0u);
  for (int y = 0; y < out.height; ++y) {
    // pitch is the distance in bytes between rows. It can be wider than the pixels or negative, so
    // the product is signed.
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) {
      uint32_t p;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // Already premultiplied, in blue, green, red, alpha order.
        const uint8_t* s = row + x * 4;
        // Red goes into the lowest byte and alpha into the highest.
        p = s[2] | (s[1] << 8) | (s[0] << 16) | (static_cast<uint32_t>(s[3]) << 24);
      } else {
        // One-bit bitmaps pack eight pixels to a byte, leftmost in the highest bit: x = 10 reads
        // bit 5 of byte 1 and becomes 0 or 255.
        const uint32_t a = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] : ((row[x / 8] >> (7 - x % 8)) & 1) * 255;
        // Coverage in all four channels is white premultiplied by its alpha, matching the colour
        // case.
        p = a | (a << 8) | (a << 16) | (a << 24);
      }
      out.rgba[static_cast<size_t>(y) * out.width + x] = p;
    }
  }
  return true;
}

}  // namespace bw

// Picture files through SDL2_image.
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string_view>

namespace bw {

namespace {
// Copies any surface into premultiplied RGBA.
bool FromSurface(SDL_Surface* surface, Pixels& out, std::string& error) {
  // A failed load arrives here as null, so callers pass the loader's result on unchecked. This
  // function owns the surface from here and frees it on each path.
  if (!surface) {
    error = IMG_GetError();
    return false;
  }
  // The SVG rasteriser already draws RGBA: its rows are read as they are, without a converted copy between.
  SDL_Surface* rgba = surface;
  // SDL_PIXELFORMAT_RGBA32 means r, g, b, a in memory order on any machine. The source is freed
  // before the conversion is checked, so a failed one leaks nothing.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
  }
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t count = static_cast<size_t>(out.width) * out.height;
  SDL_LockSurface(rgba);
  const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
  // The pitch is the row length in bytes and may include padding. Only rows of exactly four bytes
  // a pixel lie back to back; otherwise each row is copied without its padding.
  if (rgba->pitch == out.width * 4) {
    // One copy, without first zeroing the room it goes into.
    const auto* first = reinterpret_cast<const uint32_t*>(rows);
    out.rgba.assign(first, first + count);
  } else {
    out.rgba.resize(count);
    for (int y = 0; y < out.height; ++y)
      std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width], rows + static_cast<ptrdiff_t>(y) * rgba->pitch,
                  static_cast<size_t>(out.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  Premultiply(out.rgba);
  return true;
}
}  // namespace

void Premultiply(std::vector<uint32_t>& rgba) {
  // Adding 127 before dividing by 255 rounds to the nearest value: a channel of 200 at alpha 128
  // becomes (25600 + 127) / 255 = 100. Opaque pixels would come out unchanged, so they are
  // skipped.
  for (auto& p : rgba) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    const uint32_t r = ((p & 0xff) * a + 127) / 255, g = (((p >> 8) & 0xff) * a + 127) / 255,
                   b = (((p >> 16) & 0xff) * a + 127) / 255;
    p = r | (g << 8) | (b << 16) | (a << 24);
  }
}

void Unpremultiply(const uint32_t* in, uint32_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = in[i], a = p >> 24;
    // Alpha 0 has no colour to recover and would divide by zero, so the whole pixel becomes 0.
    if (a == 255 || a == 0) {
      out[i] = a == 0 ? 0u : p;
      continue;
    }
    // Reverses Premultiply only up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199,
    // where 200 went in. The cap matters when a channel exceeds its alpha, as the result would
    // spill into the next channel's bits.
    auto channel = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    out[i] = channel(p & 0xff) | (channel((p >> 8) & 0xff) << 8) | (channel((p >> 16) & 0xff) << 16) | (a << 24);
  }
}

bool DecodeImageFile(const std::filesystem::path& path, Pixels& out, std::string& error) {
  if (!FromSurface(IMG_Load(path.string().c_str()), out, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  return true;
}

namespace {
// A length in plain user units or pixels; false for any other unit, which the full parse then resolves.
bool PlainLength(std::string_view text, float& value) {
  const char* end = text.data() + text.size();
  // from_chars ignores the locale, skips no leading space and stops at the first character it
  // cannot use. "24px" therefore yields 24 and leaves "px", which passes, while "50%" and "2em"
  // leave a unit that is refused.
  auto [rest, ec] = std::from_chars(text.data(), end, value);
  // Written as a negation so that a NaN is refused along with zero and negative lengths.
  if (ec != std::errc() || !(value > 0)) return false;
  const std::string_view unit(rest, static_cast<size_t>(end - rest));
  return unit.empty() || unit == "px";
}

// The value of one attribute of the tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // The name must follow white space and be followed by "=", so a search for "width" passes over
    // "stroke-width" and goes on to the next match.
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (!starts || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
    const size_t close = tag.find(tag[p], p + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(p + 1, close - p - 1);
  }
  return std::nullopt;
}

// The size read off the root tag's width and height, or its view box; false when neither is plain.
bool SvgTagSize(const std::filesystem::path& path, glm::vec2& size) {
  std::ifstream file(path, std::ios::binary);
  std::string head(4096, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to what was read, as the file may be shorter than the buffer. A root tag that does not
  // close within these 4096 bytes gives false, and SvgSize falls back to the full parse.
  head.resize(static_cast<size_t>(file.gcount()));
  const size_t open = head.find("<svg");
  const size_t close = open == std::string::npos ? open : head.find('>', open);
  if (close == std::string::npos) return false;
  const std::string_view tag = std::string_view(head).substr(open, close - open);
  const auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
  // Once either attribute is present the view box is not consulted: a lone width, or a height in
  // another unit, is left to the full parse.
  if (width || height) {
    return width && height && PlainLength(*width, size.x) && PlainLength(*height, size.y);
  }
  const auto box = Attribute(tag, "viewBox");
  if (!box) return false;
  std::string numbers(*box);
  // View box numbers may be split by commas or spaces; "0,0,24,32" reads as a size of 24 by 32.
  std::replace(numbers.begin(), numbers.end(), ',', ' ');
  std::istringstream in(numbers);
  // The classic locale keeps the point as the decimal mark, whatever global locale the program has
  // set.
  in.imbue(std::locale::classic());
  float x = 0, y = 0;
  return static_cast<bool>(in >> x >> y >> size.x >> size.y) && size.x > 0 && size.y > 0;
}
}  // namespace

bool SvgSize(const std::filesystem::path& path, glm::vec2& size, std::string& error) {
  // Reading the root tag spares parsing and rasterising the whole picture once more just for its size.
  if (SvgTagSize(path, size)) return true;
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) {
    error = path.string() + ": " + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = IMG_LoadSVG_RW(rw);
  // The loader leaves the stream open, so it is closed here before the result is checked.
  SDL_RWclose(rw);
  if (!surface) {
    error = path.string() + ": " + IMG_GetError();
    return false;
  }
  // Replaces anything a refused tag read left in size, such as a plain width beside a height in
  // another unit.
  size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  return true;
}

bool RasteriseSvg(const std::filesystem::path& path, int width, int height, Pixels& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) {
    error = path.string() + ": " + SDL_GetError();
    return false;
  }
  // At least one pixel each way, so a size that was rounded down to 0 still asks for a picture.
  width = std::max(width, 1);
  height = std::max(height, 1);
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!FromSurface(surface, out, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  // The rasteriser rounds its scaled size up, so an exact request can come back a pixel larger: trim to the ask.
  if (out.width > width || out.height > height) {
    // Keeps the top left part: if 64 by 64 was asked and 65 by 64 came back, each row gives its
    // first 64 pixels. Taking the smaller side keeps the copy inside the picture when just one
    // side is too large.
    const int w = std::min(out.width, width), h = std::min(out.height, height);
    std::vector<uint32_t> trimmed(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(&trimmed[static_cast<size_t>(y) * w], &out.rgba[static_cast<size_t>(y) * out.width],
                  static_cast<size_t>(w) * 4);
    out = {w, h, std::move(trimmed)};
  }
  return true;
}

std::string RasteriserVersion() {
  // This is the version of the library loaded at run time, which can differ from the headers
  // compiled against.
  const SDL_version* v = IMG_Linked_Version();
  return "image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

bool WritePng(const std::filesystem::path& path, int width, int height, const uint32_t* rgba, std::string& error) {
  // The surface borrows the caller's rows, packed at four bytes a pixel. The const_cast only
  // satisfies the signature: saving reads the pixels, and freeing the surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const int result = IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    error = path.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace bw

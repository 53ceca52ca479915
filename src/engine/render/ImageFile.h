// Picture files: PNG decoding and writing, and SVG rasterised at a chosen size; pixels come out premultiplied.
#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace bw {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;  // premultiplied, byte order r, g, b, a, rows top to bottom
};

// A PNG (or any raster format the image library reads).
bool DecodeImageFile(const std::filesystem::path& path, Pixels& out, std::string& error);
// The SVG's own size in its units (its width and height, or its view box).
bool SvgSize(const std::filesystem::path& path, glm::vec2& size, std::string& error);
// The SVG rasterised to exactly width x height pixels.
bool RasteriseSvg(const std::filesystem::path& path, int width, int height, Pixels& out, std::string& error);
// Names the rasteriser's build, so pixels kept from an older one are not taken for its output.
std::string RasteriserVersion();
// Writes straight-alpha RGBA rows as a PNG.
bool WritePng(const std::filesystem::path& path, int width, int height, const uint32_t* rgba, std::string& error);
// Premultiplies straight-alpha pixels in place, and the reverse.
void Premultiply(std::vector<uint32_t>& rgba);
void Unpremultiply(const uint32_t* in, uint32_t* out, size_t count);

}  // namespace bw

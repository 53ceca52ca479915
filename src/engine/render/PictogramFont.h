// PictogramFont: colour pictograms (emoji, joined sequences too) from the colour emoji font, as premultiplied
// bitmaps at the font's own strike (136 pixels wide). Only its source file sees FreeType and HarfBuzz.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ImageFile.h"

namespace bw {

class PictogramFont {
 public:
  // The font file by name in the system's font folders.
  static std::filesystem::path Find(const std::string& fileName = "NotoColorEmoji.ttf");
  // Null with a reason when the font cannot be opened.
  static std::unique_ptr<PictogramFont> Open(const std::filesystem::path& file, std::string& error);
  ~PictogramFont();

  // The pictogram for this UTF-8 text (one emoji, possibly a joined sequence); false when the font lacks it.
  bool Rasterise(const std::string& utf8, Pixels& out, std::string& error);

 private:
  struct Impl;
  explicit PictogramFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace bw
